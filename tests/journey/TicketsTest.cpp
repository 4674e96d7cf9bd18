// The ticket screen: which tickets it offers by best station, ducks and connectivity, what each
// costs and where it starts the run; and the start station's banner.
#include "journey/JourneyFixture.h"

#include "core/SceneLinks.h"
#include "journey/BuyTicketManager.h"
#include "journey/Cinematic.h"
#include "journey/GetTIcket.h"
#include "journey/LabasStationGame.h"
#include "journey/MapCard.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace relvano::test {
namespace {

// Replaces the runtime's platform with one whose reachability is fixed at construction, so a test
// chooses online or offline without touching the real network.
class NetPlatform final : public eng::Platform {
public:
    explicit NetPlatform(bool online) : online_(online) {}
    bool isNetworkReachable() const override { return online_; }

private:
    bool online_;
};

class TicketsTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        // The base SetUp has to run first, because the lines from here on use the runtime and the
        // save file name. A first-visit test must set the flag back to 0 after SetUp and before
        // open(), since opening the screen writes it to 1.
        rt.audio.registerClip("soundTutut", 1.f);
        rt.prefs().setInt(keyFirstBuyTicket(gv().saveFileName),
                          1); // not the first visit unless a test says so
    }

    // The ticket screen opened from the menu with this best station, ducks and connectivity.
    void open(int best, int ducks, bool online = true) {
        // All inputs are in place before the tap on "start", which opens the screen. The Cebu
        // price goes back to 1500 on each call because a best station of 14 shows 10000, and a
        // later row with best 9 expects 1500 again.
        rt.setPlatform(std::make_unique<NetPlatform>(online));
        gv().overAllBestStation = best;
        gv().nakabiliNaNgTicket = false;
        manager().TOTAL_DUCK = ducks;
        tickets().valCebu = 1500;
        tap("start");
        // A fatal assertion inside a helper returns from the helper alone, so the calling test
        // still runs on after a failure here.
        ASSERT_TRUE(manager().TICKET_SCREEN->activeInHierarchy());
    }

    BuyTicketManager& tickets() { return *BuyTicketManager::instance; }
    static bool shown(const eng::SceneObject* o) { return o->activeInHierarchy(); }
    static bool grey(const eng::SceneObject* o) { return o->getComponent<eng::UiImage>()->color.r < 0.5f; }
    // White and red text both have a high red channel, so the green channel is what tells an
    // unaffordable price from a normal one.
    static bool red(const eng::SceneObject* o) { return o->getComponent<eng::UiText>()->color.g < 0.6f; }
    bool screenOpen() { return manager().TICKET_SCREEN->activeInHierarchy(); }
    // The run a ticket bought starts 1.5 s later.
    void toRun() { advance(1.7); }
};

// Rows run one after another in the same scene, so each also checks that nothing shown for the row
// before is left over. Ducks decide the advert as well as the price: at best 14, 9999 ducks still
// get the free Cebu button, while 10000 cover the price and remove it.
TEST_F(TicketsTest, TheScreenByBestDucksAndConnectivity) {
    struct Case {
        int best, ducks;
        bool online;
        bool freeTaft, freeAlabang, freeNaga, freeCebu, glareShown, davao, greyAlabang, greyNaga, greyCebu;
    };
    const Case cases[] = {
        {4, 0, true, true, false, false, false, true, false, true, true, true},
        {4, 0, false, false, false, false, false, false, false, true, true, true},
        {7, 100, true, false, true, false, false, true, false, false, true, true},
        {9, 100, true, false, false, true, false, true, false, false, false, true},
        {12, 100, true, false, false, false, true, true, false, false, false, false},
        {14, 9999, true, false, false, false, true, true, true, false, false, false},
        {14, 10000, true, false, false, false, false, false, true, false, false, false},
        {9, 5000, true, false, false, false, false, false, false, false, false, true}, // richer than Cebu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.best) + " ducks " + std::to_string(c.ducks) +
                     (c.online ? " online" : " offline"));
        open(c.best, c.ducks, c.online);
        BuyTicketManager& t = tickets();
        EXPECT_EQ(shown(t.buttonFreeAdsTaft), c.freeTaft);
        EXPECT_EQ(shown(t.buttonFreeAdsAlabang), c.freeAlabang);
        EXPECT_EQ(shown(t.buttonFreeAdsNaga), c.freeNaga);
        EXPECT_EQ(shown(t.buttonFreeAdsCebu), c.freeCebu);
        // The glare is checked as a group. In the table it is expected exactly in the rows where
        // one of the free buttons is, so an offline player sees neither.
        const bool anyGlare =
            shown(t.glareTaft) || shown(t.glareAlabang) || shown(t.glareNaga) || shown(t.glareCebu);
        EXPECT_EQ(anyGlare, c.glareShown);
        EXPECT_EQ(shown(t.ticket_davao), c.davao);
        EXPECT_EQ(grey(t.ticket_alabang), c.greyAlabang);
        EXPECT_EQ(grey(t.ticket_naga), c.greyNaga);
        EXPECT_EQ(grey(t.ticket_cebu), c.greyCebu);
        // A grey Cebu ticket has its price tag hidden; the text itself is still checked in the
        // next step.
        EXPECT_EQ(shown(t.containerPriceCebu), !c.greyCebu);
        EXPECT_EQ(textOf(t.priceCebu), c.davao ? "10000" : "1500");
        // The comparison is strict, so a player holding exactly the price does not see it in red.
        EXPECT_EQ(red(t.priceTaft), c.ducks < t.valTaft);
        EXPECT_EQ(red(t.priceCebu), c.ducks < t.valCebu);
        EXPECT_TRUE(played("soundTutut"));
        // The next row taps "start" again, so the screen has to be closed first.
        manager().closeBuyTicket();
    }
}

TEST_F(TicketsTest, TheFirstVisitStartsTaftFreeAndRefusesTicketsNotEarned) {
    // Overrides the 1 written by SetUp, and must come before open(), which reads the flag and sets
    // it.
    rt.prefs().setInt(keyFirstBuyTicket(gv().saveFileName), 0);
    open(7, 0);
    EXPECT_EQ(rt.prefs().getInt(keyFirstBuyTicket(gv().saveFileName)), 1);
    EXPECT_TRUE(tickets().isFirstBuy);
    tap("ticketNaga");
    EXPECT_TRUE(screenOpen()) << "Naga is not offered below best 8";
    tap("ticketTaft");
    EXPECT_FALSE(screenOpen());
    toRun();
    // The balance was 0 to begin with, so a run that starts at station 4 with 0 ducks left shows
    // that Taft was not charged. The first-buy state lasts until that run has started.
    EXPECT_EQ(manager().TOTAL_DUCK, 0);
    EXPECT_EQ(station().stage_num, 4);
    EXPECT_FALSE(tickets().isFirstBuy);
}

TEST_F(TicketsTest, CebuAtTheEndOfTheLineCostsTenThousandAndRidesTheOldTrain) {
    open(14, 9999);
    tap("ticketCebu");
    EXPECT_TRUE(screenOpen()) << "9999 ducks are not enough";
    EXPECT_EQ(manager().TOTAL_DUCK, 9999);
    // The balance changes while the screen stays open, so the second tap passes only if
    // affordability is judged at the tap and not when the screen was opened. The price is taken at
    // once, before the delayed run begins.
    manager().TOTAL_DUCK = 10000;
    tap("ticketCebu");
    EXPECT_FALSE(screenOpen());
    EXPECT_EQ(manager().TOTAL_DUCK, 0);
    toRun();
    EXPECT_EQ(station().stage_num, 14);
    EXPECT_EQ(livery().currentKind, 1);
}

TEST_F(TicketsTest, AnAdvertPaidAlabangStartsOutdoorsAndDropsTheRunStartsStop) {
    open(6, 10);
    ASSERT_TRUE(shown(tickets().buttonFreeAdsAlabang));
    // Calls the advert's success handler directly, without showing one. No ticket is passed in:
    // best 6 with 10 ducks is what made Alabang the free offer, and the handler has to start that
    // same trip.
    tickets().SuccessOnFreeTicketTravel();
    EXPECT_FALSE(screenOpen());
    toRun();
    EXPECT_EQ(manager().TOTAL_DUCK, 10) << "the advert paid";
    EXPECT_EQ(station().stage_num, 6);
    EXPECT_EQ(tickets().station_index, 6);
    EXPECT_TRUE(Cinematic::instance->bgOutsideTheTrain->activeInHierarchy());
    EXPECT_FALSE(Cinematic::instance->bgInsideTrain->activeInHierarchy());
    EXPECT_TRUE(LabasStationGame::instance->isInvoking("ARRIVED_AT_CALAMBA_TRAIN"));
    // A normal run schedules its first train stop. Here that pending call must be gone, or the
    // train's stop would be announced during the outdoor walk.
    EXPECT_FALSE(station().isInvoking("HINTO_SA_STATION")) << "the walk, not a train stop";
}

TEST_F(TicketsTest, SkipStartsAtTheFirstStationAndPaidTicketsDeduct) {
    open(9, 2000);
    tap("ticketSkip");
    EXPECT_FALSE(screenOpen());
    toRun();
    // Skip goes to station 0 whatever the best station is, and the 2000 ducks stay untouched.
    EXPECT_EQ(station().stage_num, 0);
    EXPECT_EQ(tickets().station_index, 0);
    EXPECT_EQ(manager().TOTAL_DUCK, 2000);
}

TEST_F(TicketsTest, APriceThatIsNotAWholeNumberRefusesTheTicket) {
    open(9, 5000);
    // The text holds two capital letters O, not zeros. The tap takes its price from the label, so
    // a bad label must block the purchase even though 5000 ducks are held.
    setText(tickets().priceNaga, "8OO");
    eng::Log::clear();
    tap("ticketNaga");
    EXPECT_TRUE(screenOpen());
    EXPECT_EQ(manager().TOTAL_DUCK, 5000);
    EXPECT_TRUE(eng::Log::contains("not a whole number"));
    // Parsing is strict: empty text, a sign or a trailing space each give no value, and nothing is
    // trimmed or partly read.
    EXPECT_FALSE(BuyTicketManager::priceOf("").has_value());
    EXPECT_FALSE(BuyTicketManager::priceOf("-5").has_value());
    EXPECT_FALSE(BuyTicketManager::priceOf("12 ").has_value());
    EXPECT_EQ(BuyTicketManager::priceOf("400"), 400);
}

TEST_F(TicketsTest, ABestStationPastTheEndOfTheLineCountsAsTheEnd) {
    // 40 is clamped to 15, which maps to ticket kind 4, so the screen matches the one for the end
    // of the line. With no ducks and a connection, Cebu is offered for an advert.
    open(40, 0);
    EXPECT_TRUE(shown(tickets().ticket_davao));
    EXPECT_TRUE(shown(tickets().buttonFreeAdsCebu));
    EXPECT_EQ(BuyTicketManager::furthestTicket(40), 4);
    EXPECT_EQ(BuyTicketManager::clampBest(40), 15);
}

TEST_F(TicketsTest, TheBannerAddsTheSkippedTravelAndNamesTheStation) {
    open(9, 5000);
    // Read before the tap, so that the distance credited for the skipped stations falls inside the
    // measured difference.
    const int before = gv().meters;
    tap("ticketNaga");
    toRun();
    int skipped = 0;
    // A Naga run starts at station 8, so the travel times of stations 0 to 7 are summed. The check
    // is "at least" because the run has already added some distance of its own.
    for (int i = 0; i < 8; ++i)
        skipped += rec(i).timeBeforeNextStopStation;
    EXPECT_GE(gv().meters, before + skipped);
    advance(1.1);
    EXPECT_TRUE(shown(tickets().stationNameOnGameplay));
    std::string name = station().stationNames[8];
    // The cast to unsigned char is required: std::toupper has undefined behaviour for a negative
    // char value.
    for (char& ch : name)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(textOf(tickets().stationNameOnGameplay), name);
    // The banner removes itself through a scheduled call, so that call must be pending while the
    // name is visible.
    EXPECT_TRUE(tickets().isInvoking("hideDisplayStationName"));
}

} // namespace
} // namespace relvano::test

namespace relvano::test {
namespace {

// The route map's markers by (best, last): the stem positions are made up so the offsets show.
TEST(RouteMap, MarkersByBestAndLast) {
    // Stem i stands at x = 10 * i and y = 100, so x identifies the stem and the distance from 100
    // is the marker's offset: 85 is 15 below, 118 is 18 above, 75 is 25 below and 123 is 23 above.
    std::vector<eng::Vec2> at;
    for (int i = 0; i < 15; ++i)
        at.push_back({10.f * static_cast<float>(i), 100.f});
    struct Case {
        int best, last;
        bool star;
        int green;
        bool greenShown;
        float greenY;
        int red;
        float ySign, arrowY;
    };
    // The green marker uses the zero-based stem best - 1, while last is already a stem index. Best
    // 5 gives stem 4 at x 40, and last 2 puts the arrow on stem 2. A stem of -1 means there is no
    // marker.
    const Case cases[] = {
        {5, 2, false, 4, true, 85.f, 2, -1.f, 75.f},    // odd best below, even last below
        {6, 3, false, 5, true, 118.f, 3, 1.f, 123.f},   // even best above, odd last above
        {8, 7, false, 7, false, 118.f, 7, 1.f, 123.f},  // last = best - 1: only the arrow
        {15, 14, true, -1, false, 0.f, 14, -1.f, 75.f}, // the end of the line
        {0, -1, false, -1, false, 0.f, -1, 1.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.best) + " last " + std::to_string(c.last));
        const MapCard::Marks m = MapCard::marks(c.best, c.last, at);
        EXPECT_EQ(m.star, c.star);
        EXPECT_EQ(m.greenStem, c.green);
        EXPECT_EQ(m.greenShown, c.greenShown);
        // Without a stem the position has no meaning, so coordinates are compared just for markers
        // that have one.
        if (c.green >= 0) {
            EXPECT_FLOAT_EQ(m.greenAt.x, 10.f * static_cast<float>(c.green));
            EXPECT_FLOAT_EQ(m.greenAt.y, c.greenY);
        }
        EXPECT_EQ(m.redStem, c.red);
        if (c.red >= 0) {
            EXPECT_FLOAT_EQ(m.arrowYSign, c.ySign);
            EXPECT_FLOAT_EQ(m.arrowAt.y, c.arrowY);
        }
    }
}

// Kinds 0, 1 and 2 belong to stations 4, 6 and 8, where the Taft, Alabang and Naga tickets start a
// run. A station without a ticket, such as 5, gives -1, which callers must not use as an index.
TEST(TicketPickup, ShowsTheTicketOfItsStation) {
    EXPECT_EQ(GetTIcket::kindForStation(4), 0);
    EXPECT_EQ(GetTIcket::kindForStation(6), 1);
    EXPECT_EQ(GetTIcket::kindForStation(8), 2);
    EXPECT_EQ(GetTIcket::kindForStation(11), 3);
    EXPECT_EQ(GetTIcket::kindForStation(14), 4);
    EXPECT_EQ(GetTIcket::kindForStation(5), -1);
}

TEST_F(TicketsTest, TheMapOpensFromTheGameOverCardAndColoursTheStations) {
    startAt(3);
    // Both values must be set before ShowMap(). Best 8 points to stem 7 and so does last 7, so the
    // two markers would overlap and the green one gives way to the arrow.
    gv().overAllBestStation = 8;
    gv().yourLastGameStation = 7;
    rt.audio.registerClip("soundCardFast", 1.f);
    MapCard& map = *rt.scene().find("MapCard")->getComponent<MapCard>();
    eng::SceneObject* sheet = map.mapCardGmObj;
    map.ShowMap();
    EXPECT_TRUE(sheet->activeInHierarchy());
    EXPECT_TRUE(played("soundCardFast"));
    EXPECT_TRUE(map.arrowRed->activeInHierarchy());
    EXPECT_FALSE(map.greenBest->activeInHierarchy()) << "last = best - 1 shows only the arrow";
    EXPECT_GT(map.stemProp[7].stationName->getComponent<eng::UiText>()->color.r, 0.9f);
    map.CloseMap();
    EXPECT_FALSE(sheet->activeInHierarchy());
}

} // namespace
} // namespace relvano::test
