/*
 * Follows the stop cycle from the reset of a run through the timed stretch, the preparing of a
 * stop, the pickups and boarding, to leaving and the next announcement. Many tests edit a
 * station's record or the run's shared variables, call a single step of the cycle directly and
 * then look at what was scheduled or how many objects left the pool. Since the records, the pool
 * and the scheduled calls outlive one step, loops undo their effects before the next round. Random
 * draws are seeded, so a failure repeats.
 */
#include "journey/JourneyFixture.h"

#include "audio/SoundZombyManager.h"
#include "persistence/StoredKeys.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace relvano {
namespace {

using test::JourneyTest;

// Runs frames until the condition holds; returns the game time it took (or -1).
double timeUntil(test::Headless& h, const std::function<bool()>& cond, double limit) {
    // The condition is asked once before each frame, so it may also note when something first
    // happened, and one that already holds gives 0. The last check after the loop counts the frame
    // that crosses the limit. A result of -1 falls below the callers' lower bounds and fails
    // there.
    const double start = h.rt.time.time;
    while (h.rt.time.time - start < limit) {
        if (cond()) return h.rt.time.time - start;
        h.frames(1);
    }
    return cond() ? h.rt.time.time - start : -1.0;
}

// ---- the start of a run ----

TEST_F(JourneyTest, ResetClearsEveryStopFlagAndStartsAtTheStartStation) {
    startAt(0);
    Station& st = station();
    // The flags are raised by hand, so a reset that misses one cannot pass because it was down
    // anyway.
    st.CURRENTLY_ON_STATION = st.trainIsOnStop = st.HIHINTO_MAGREADY = st.DOOR_IS_OPEN = true;
    st.BAWAL_NA_PUMASOK_ZOMBY = true;
    st.samp_stagenum = 3;
    st.reset();
    EXPECT_FALSE(st.CURRENTLY_ON_STATION);
    EXPECT_FALSE(st.trainIsOnStop);
    EXPECT_FALSE(st.HIHINTO_MAGREADY);
    EXPECT_FALSE(st.DOOR_IS_OPEN);
    EXPECT_FALSE(st.BAWAL_NA_PUMASOK_ZOMBY);
    EXPECT_EQ(st.stage_num, 3);
    EXPECT_EQ(st.CURRENT_STATION_NUM, 3);
    EXPECT_TRUE(st.isInvoking("HINTO_SA_STATION"));
}

TEST_F(JourneyTest, ANewRunPutsBackAPlatformLeftSlidingByTheLastOne) {
    startAt(1);
    brake();
    advance(3.0); // the platform is sliding in
    gv().callGameOver();
    advance(1.0);
    station().reset();
    // 12 s is long enough for a slide left over from the old run to show; the platform must still
    // be parked at 110.
    advance(12.0);
    EXPECT_FLOAT_EQ(station().bgStation->transform().localPosition().x, 110.f);
}

TEST_F(JourneyTest, AStartStationOutsideTheListIsLoggedAndTheRunStartsAtTheFirst) {
    startAt(0);
    eng::Log::clear();
    station().samp_stagenum = 40;
    station().reset();
    // A number outside the list falls back to 0, not to the nearest valid station.
    EXPECT_EQ(station().stage_num, 0);
    EXPECT_EQ(station().CURRENT_STATION_NUM, 0);
    EXPECT_TRUE(eng::Log::contains("start station 40 is not in the list"));
}

// One row of the timing table: a run's start and best station, the travel time set for the first
// stretch, and the window in which the stop must come.
struct FirstStop {
    const char* name;
    int start;
    int best;
    int travel;   // the travel time put into the record that times the first stretch
    float lo, hi; // when the stop comes after the reset
};

class FirstStopTiming : public JourneyTest, public ::testing::WithParamInterface<FirstStop> {};

TEST_P(FirstStopTiming, TheFirstStretchIsTimedByTheStationBeforeTheStart) {
    const FirstStop& c = GetParam();
    startAt(c.start, c.best);
    // A run starting at 3 is timed by record 2. A run starting at 0 has no station before it, so
    // max keeps the index at 0.
    rec(std::max(c.start - 1, 0)).timeBeforeNextStopStation = c.travel;
    for (int seed = 1; seed <= 4; ++seed) {
        rt.random.setSeed(static_cast<std::uint64_t>(seed));
        station().reset();
        eng::Log::clear();
        // Without this the line played for the previous seed would be taken for this one's.
        rt.audio.clearPlayed();
        double announced = -1;
        const double t = timeUntil(
            *this,
            [&] {
                // played() stays true once the line has been heard, so the -1 guard keeps the
                // first moment.
                if (announced < 0 && played("paparatingNaSa")) announced = rt.time.time;
                return station().HIHINTO_MAGREADY;
            },
            c.hi + 2.0);
        EXPECT_GE(t, c.lo - 0.05) << "seed " << seed;
        EXPECT_LE(t, c.hi + 0.05) << "seed " << seed;
        // The arriving-at line comes 7.7 s before the stop.
        EXPECT_NEAR(rt.time.time - announced, 7.7, 0.05);
        // Undoes the stop by hand. With the flag left up, the next seed would measure 0 s, and the
        // cars' pending calls or open doors could reach into its stretch.
        station().HIHINTO_MAGREADY = false;
        station().CURRENTLY_ON_STATION = false;
        for (TrainBox* car : cars())
            car->CANCEL_ALL_INVOKE(), car->isDoorOpen = false;
        gv().stopGroundSpeed = false;
    }
}

// The window opens at the travel time and is 5 s wide, 20 to 25 for a fresh player. A best station
// of 3 brings it 10 s forward, to 10 to 15. Runs started further on get no such cut, even with a
// best of 7: 18 gives 18 to 23.
INSTANTIATE_TEST_SUITE_P(Table, FirstStopTiming,
                         ::testing::Values(FirstStop{"fresh", 0, 0, 20, 20.f, 25.f},
                                           FirstStop{"freshButSeasoned", 0, 3, 20, 10.f, 15.f},
                                           FirstStop{"ticket", 3, 0, 18, 18.f, 23.f},
                                           FirstStop{"ticketPastTheFifth", 6, 7, 18, 18.f, 23.f}),
                         [](const ::testing::TestParamInfo<FirstStop>& i) { return i.param.name; });

// ---- preparing a stop ----

TEST_F(JourneyTest, PreparingAStopCountsTheStationReachedExceptAtTheLast) {
    startAt(0);
    // The first station, one in the middle and the last but one: all three count one station
    // further and clear the cannon counter, here filled with 5 beforehand.
    for (int stage : {0, 4, 13}) {
        station().stage_num = stage;
        gv().cannonCounterStation = 5;
        station().HINTO_SA_STATION();
        EXPECT_EQ(station().CURRENT_STATION_NUM, stage + 1);
        EXPECT_EQ(gv().cannonCounterStation, 0);
        EXPECT_TRUE(station().HIHINTO_MAGREADY);
        station().HIHINTO_MAGREADY = false;
    }
    // 14 is the last station, so there is no next one to count and the number stays.
    station().stage_num = 14;
    station().CURRENT_STATION_NUM = 14;
    station().HINTO_SA_STATION();
    EXPECT_EQ(station().CURRENT_STATION_NUM, 14);

    station().HIHINTO_MAGREADY = false;
    // The size of the list is the first index past its end; preparing must stop there without
    // touching a record.
    station().stage_num = static_cast<int>(station().eachStationProperties.size());
    station().HINTO_SA_STATION();
    EXPECT_FALSE(station().HIHINTO_MAGREADY) << "past the list nothing is prepared";
}

TEST_F(JourneyTest, PreparingAStopShowsOnlyThisStationsBoardAndCountsZombieStops) {
    startAt(1);
    // The counter is static and keeps its value between runs, so the test compares with the value
    // before, not with 0.
    const int before = SoundZombyManager::bagongSakayCounter;
    station().HINTO_SA_STATION(); // station 1 is a zombie stop
    EXPECT_EQ(SoundZombyManager::bagongSakayCounter, before + 1);
    for (int i = 0; i < static_cast<int>(station().eachStationProperties.size()); ++i)
        EXPECT_EQ(rec(i).stationNamesBillBoard->activeSelf(), i == 1) << i;
    EXPECT_TRUE(station().isInvoking("generateEnemiesOnStation"));
}

TEST_F(JourneyTest, PassengersStillFarRightAreLeftBehindUncounted) {
    startAt(0);
    eng::SceneObject* far = pool().GetObjectForType("Survivor", true, {13.f, -1.f}, 0);
    eng::SceneObject* near = pool().GetObjectForType("Survivor", true, {5.f, -1.f}, 0);
    ASSERT_TRUE(far && near);
    // Written again after the spawn, so the test does not depend on where the pool places them: 13
    // is far right and left behind, 5 is kept.
    far->transform().setPosition({13.f, -1.f, 0.f});
    near->transform().setPosition({5.f, -1.f, 0.f});
    const int counted = gv().survivorCount;
    station().HINTO_SA_STATION();
    EXPECT_FALSE(far->activeInHierarchy());
    EXPECT_TRUE(near->activeInHierarchy());
    EXPECT_EQ(gv().survivorCount, counted);
}

TEST_F(JourneyTest, TheMapCardComesOneSecondAfterPreparingStationTwoOncePerSave) {
    startAt(2);
    const std::string key = keyMapcardIsGeted(gv().saveFileName);
    // The pool's stock drops by one when an object is handed out, which is how the tests here
    // count what was spawned.
    const int stored = pool().storedCount("mapInGameCard");
    station().HINTO_SA_STATION();
    // 0.9 s and then 1.1 s lie either side of the one-second delay.
    advance(0.9);
    EXPECT_EQ(rt.prefs().getInt(key), 0);
    advance(0.2);
    EXPECT_EQ(rt.prefs().getInt(key), 1);
    EXPECT_EQ(pool().storedCount("mapInGameCard"), stored - 1);

    // A stored flag of any other value than 0 counts as handed out too.
    rt.prefs().setInt(key, 7);
    station().generateMapCardInGame();
    // Handing out a card writes 1, so a 7 still in place shows that no second card came.
    EXPECT_EQ(rt.prefs().getInt(key), 7);
}

// ---- pickups and boarding ----

TEST_F(JourneyTest, TicketsLieAtTheirStationsUntilTheBestStationPassesThem) {
    startAt(0);
    struct Case {
        int stage, best;
        bool ticket;
    };
    // Each ticket station appears with the last best station that still gets a ticket and the
    // first that does not: 3 and 4, 5 and 6, 7 and 8, 10 and 11. Station 6 stops one earlier than
    // its own number. Stations 2 and 5 have none even at best 0.
    const Case cases[] = {{3, 3, true},  {3, 4, false},  {6, 5, true},    {6, 6, false}, {7, 7, true},
                          {7, 8, false}, {10, 10, true}, {10, 11, false}, {2, 0, false}, {5, 0, false}};
    for (const Case& c : cases) {
        station().stage_num = c.stage;
        gv().overAllBestStation = c.best;
        const int stored = pool().storedCount("getTicket");
        station().generateTicket();
        EXPECT_EQ(pool().storedCount("getTicket"), stored - (c.ticket ? 1 : 0))
            << "stage " << c.stage << " best " << c.best;
        // Clears the spawned ticket away, so the next case starts from an empty scene.
        gv().removeObjectsOnGameScene();
    }
    // The last station has its own method, and its ticket stops when the best station reaches 14.
    for (auto [best, ticket] : {std::pair{13, true}, std::pair{14, false}}) {
        station().stage_num = 14;
        gv().overAllBestStation = best;
        const int stored = pool().storedCount("getTicket");
        station().generateTicketOnDavao();
        EXPECT_EQ(pool().storedCount("getTicket"), stored - (ticket ? 1 : 0)) << "Davao, best " << best;
        gv().removeObjectsOnGameScene();
    }
}

TEST_F(JourneyTest, ZombiesBoardOnlyThroughOpenDoorsWhileBoardingIsAllowed) {
    startAt(1);
    rec(1).ZOMBY.zombyMaxGenStation = 3;
    struct Case {
        bool open, barred, boards;
    };
    // Closed doors, open but barred, open and allowed. The last row shows that the first two fail
    // for their own reason and not for want of zombies.
    for (const Case& c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        station().DOOR_IS_OPEN = c.open;
        station().BAWAL_NA_PUMASOK_ZOMBY = c.barred;
        const int stored = pool().storedCount("stationZomby");
        station().generateEnemiesOnStation();
        // Tests whether any zombie left the pool, not how many, since the number is drawn.
        EXPECT_EQ(pool().storedCount("stationZomby") < stored, c.boards) << c.open << c.barred;
    }
}

TEST_F(JourneyTest, PlatformPassengersNumberBetweenHalfAndAllButAtLeastThree) {
    startAt(0);
    struct Case {
        int maxGen, lo, hi;
    };
    // With a maximum of 3, half would fall below the floor, so the answer is 3 each time. With 6,
    // the half and the floor are both 3, and 3 to 6 can come.
    for (const Case& c : {Case{3, 3, 3}, Case{6, 3, 6}}) {
        rec(0).SURVIVOR.survivorMaxGenStation = c.maxGen;
        std::vector<int> seen;
        // Six waiting passengers come about once in eleven draws.
        for (int seed = 1; seed <= 200; ++seed) {
            // At one in eleven, 200 draws would miss a full platform about five times in a
            // billion. The seeds are fixed, so the outcome does not vary between runs.
            rt.random.setSeed(static_cast<std::uint64_t>(seed));
            const int stored = pool().storedCount("StationSurvivor");
            station().generateSurvivor();
            const int n = stored - pool().storedCount("StationSurvivor");
            gv().removeObjectsOnGameScene();
            EXPECT_GE(n, c.lo);
            EXPECT_LE(n, c.hi);
            seen.push_back(n);
        }
        // The bounds must also be reached, or a draw stuck at one value would pass the range
        // checks.
        EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), c.lo) << c.maxGen;
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.hi) << c.maxGen;
    }
}

TEST_F(JourneyTest, SurpriseAndRandomStationsDrawTheirKindIntoTheRecord) {
    startAt(4);
    rec(4).isSurpriseStation = true;
    bool ducks = false, passengers = false;
    for (int seed = 1; seed <= 20; ++seed) {
        rt.random.setSeed(static_cast<std::uint64_t>(seed));
        station().HINTO_SA_STATION();
        EXPECT_FALSE(rec(4).hasZombieStation);
        // On two bools, not equal means exactly one is set: a surprise is ducks or passengers,
        // never both or neither.
        EXPECT_NE(rec(4).hasDuckStation, rec(4).hasSurvivorStation);
        ducks = ducks || rec(4).hasDuckStation;
        passengers = passengers || rec(4).hasSurvivorStation;
    }
    EXPECT_TRUE(ducks && passengers);

    rec(4).isSurpriseStation = false;
    rec(4).isRandomSurvivorOrZom = true;
    // The record still holds the last surprise draw, so all three kinds are set afresh. Ducks are
    // chosen because the random draw never gives them, which makes it plain whether a draw took
    // place.
    rec(4).hasZombieStation = false;
    rec(4).hasDuckStation = true;
    rec(4).hasSurvivorStation = false;
    gv().overAllBday = 0;
    station().HINTO_SA_STATION();
    EXPECT_TRUE(rec(4).hasDuckStation) << "no finished run yet: the editor's kind stands";
    // One finished run switches the draw on, and the stored kind is replaced by zombies or
    // passengers.
    gv().overAllBday = 1;
    bool zombies = false;
    passengers = false;
    for (int seed = 1; seed <= 20; ++seed) {
        rt.random.setSeed(static_cast<std::uint64_t>(seed));
        station().HINTO_SA_STATION();
        EXPECT_FALSE(rec(4).hasDuckStation);
        zombies = zombies || rec(4).hasZombieStation;
        passengers = passengers || rec(4).hasSurvivorStation;
    }
    EXPECT_TRUE(zombies && passengers);
}

// ---- the stretch after a station ----

TEST_F(JourneyTest, TheChanceSubwayComesMoreOftenTheFurtherThePlayerGot) {
    startAt(1);
    // The run starts at station 1, and the stretch is ruled by the record before it, index 0. The
    // fixed subway is switched off so that chance alone decides.
    rec(0).isRandomSubwayApearance = true;
    rec(0).hasSubway = false;
    rec(0).rndSbwayOnUnlockStation = 0;
    struct Case {
        int best;
        double chance;
    };
    for (const Case& c : {Case{0, 0.0}, Case{1, 0.5}, Case{8, 5.0 / 6.0}}) {
        gv().overAllBestStation = c.best;
        rt.random.setSeed(11);
        int subways = 0;
        const int tries = 600;
        for (int i = 0; i < tries; ++i) {
            // A subway scheduled in the previous try would otherwise be counted again.
            station().cancelInvoke("gotoSubway");
            station().CHECK_SUBWAY_OR_PHONE_IF_HAS();
            subways += station().isInvoking("gotoSubway") ? 1 : 0;
        }
        // With 600 tries and a chance of one half the share strays by about 0.02, so 0.06 leaves
        // room for luck and still tells 1/2 from 5/6.
        EXPECT_NEAR(static_cast<double>(subways) / tries, c.chance, 0.06) << "best " << c.best;
    }
}

TEST_F(JourneyTest, NoSmartphoneIsScheduledBelowBestStationThree) {
    startAt(0);
    for (auto [best, phone] : {std::pair{2, false}, std::pair{3, true}}) {
        gv().overAllBestStation = best;
        // Clears a call left by the run's start or the previous case, so isInvoking answers for
        // this one alone.
        station().cancelInvoke("generateSmartPhone");
        station().PHONE_APEARANCE();
        EXPECT_EQ(station().isInvoking("generateSmartPhone"), phone) << "best " << best;
    }
}

TEST_F(JourneyTest, PhoneAndSubwayDelaysComeFromTheirTables) {
    startAt(0);
    for (int seed = 1; seed <= 30; ++seed) {
        rt.random.setSeed(static_cast<std::uint64_t>(seed));
        const int t = Station::phoneDelay(2, 4, 100);
        EXPECT_GE(t, 72);
        EXPECT_LE(t, 80);
        EXPECT_EQ(Station::phoneDelay(0, 3, 100), 110);
        // The draw lies between 10 and 72, and then 7 to 12 s come off, so the result runs from -2
        // to 65. A caller must be ready for a negative delay, which means at once.
        const int early = Station::phoneDelay(14, 3, 10);
        // The last stretch's call comes 7 to 12 s sooner than drawn (even at once).
        EXPECT_GE(early, 10 - 12);
        EXPECT_LE(early, 72 - 7);
        const float d = Station::subwayDelay(8);
        EXPECT_GE(d, 167.f);
        EXPECT_LE(d, 172.f);
        EXPECT_EQ(Station::subwayLength(13), 212);
    }
}

TEST_F(JourneyTest, LeavingAnnouncesAZombieStopFourteenSecondsAheadAndMovesOnTwoAndAHalfLater) {
    startAt(0, 3);
    rec(0).timeBeforeNextStopStation = 40;
    // The 14 s notice and the give-way line belong to a zombie stop, so the test ends here if
    // station 1 is of another kind.
    ASSERT_TRUE(rec(1).hasZombieStation);
    // Puts the run at the moment of departure without playing the stop: station 1 is reached, so
    // record 0 with its 40 s times the stretch ahead.
    station().CURRENT_STATION_NUM = 1;
    station().CURRENTLY_ON_STATION = station().trainIsOnStop = true;
    livery().currentKind = 1;
    eng::Log::clear();
    station().LeaveStation();
    EXPECT_FALSE(station().CURRENTLY_ON_STATION);
    EXPECT_FALSE(station().trainIsOnStop);
    // Just past the 2.5 s after which the stage number moves on. These 2.55 s are added back to
    // the measured time below, because the stretch counts from LeaveStation().
    advance(2.55);
    EXPECT_EQ(station().stage_num, 1);
    EXPECT_TRUE(livery().farmBg->activeSelf()) << "the old train's window shows farmland again";
    EXPECT_FALSE(livery().buildingsBg->activeSelf());
    rt.audio.clearPlayed();
    double arriving = -1, giveWay = -1;
    const double t = timeUntil(
                         *this,
                         [&] {
                             if (arriving < 0 && played("paparatingNaSa")) arriving = rt.time.time;
                             if (giveWay < 0 && played("magbgayanLmanangPo")) giveWay = rt.time.time;
                             return station().HIHINTO_MAGREADY;
                         },
                         60.0) +
                     2.55;
    // 40 s, -5..7, 12 s sooner for a seasoned player before the fifth station.
    EXPECT_GE(t, 40 - 5 - 12 - 0.05);
    // The window is 40 - 5 - 12 = 23 s to 40 + 7 - 12 = 35 s, with a twentieth of a second allowed
    // either way for frame steps.
    EXPECT_LE(t, 40 + 7 - 12 + 0.05);
    EXPECT_NEAR(rt.time.time - arriving, 14.0, 0.05);
    EXPECT_NEAR(giveWay - arriving, 4.23, 0.05);
}

} // namespace
} // namespace relvano
