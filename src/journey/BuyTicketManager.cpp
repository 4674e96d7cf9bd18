/*
 * Fills the ticket screen, charges for a ticket and starts the run at the chosen station.
 * OnEnableTicketScreen() works out from the best station and the duck count which tickets are open
 * and whether one is offered for an advert. The purchase methods test the station again, charge
 * the price shown in the text object, set station_index and call startTheGame(), which hands that
 * index to Station and sets the train moving. The banner is a separate chain of delayed calls that
 * begins at showCurrentStation() and reads the same station_index.
 */
#include "journey/BuyTicketManager.h"

#include "audio/SoundZombyManager.h"
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "journey/Cinematic.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "journey/TrainSwitchManager.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "services/RewardAdsManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace relvano {
namespace {

// The warning in best() spells this number out as text, so change both together.
constexpr int kEndOfLine = 15;
// Davao has no purchase method of its own: it is sold through the Cebu button, with this price put
// in place of Cebu's.
constexpr int kDavaoPrice = 10000;

// Takes channels from 0 to 255 and stores them as 0 to 1. A null object, or one without the
// component, is passed over.
void colourImage(eng::SceneObject* o, float r, float g, float b, float a) {
    if (auto* i = o ? o->getComponent<eng::UiImage>() : nullptr)
        i->color = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

void colourText(eng::SceneObject* o, float r, float g, float b, float a) {
    if (auto* t = o ? o->getComponent<eng::UiText>() : nullptr)
        t->color = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

} // namespace

// The delayed calls below pass some of these names as strings, so a renamed method must be changed
// in both places.
void BuyTicketManager::describe(eng::Describer& d) {
    d.op("OnEnableTicketScreen", &BuyTicketManager::OnEnableTicketScreen);
    d.op("BUY_TICKET_TAFT", &BuyTicketManager::BUY_TICKET_TAFT);
    d.op("BUY_TICKET_ALABANG", &BuyTicketManager::BUY_TICKET_ALABANG);
    d.op("BUY_TICKET_NAGA", &BuyTicketManager::BUY_TICKET_NAGA);
    d.op("BUY_TICKET_CEBU", &BuyTicketManager::BUY_TICKET_CEBU);
    d.op("buyTaft", &BuyTicketManager::buyTaft);
    d.op("buyAlabang", &BuyTicketManager::buyAlabang);
    d.op("buyNaga", &BuyTicketManager::buyNaga);
    d.op("buyCebu", &BuyTicketManager::buyCebu);
    d.op("SKIP", &BuyTicketManager::SKIP);
    d.op("ShowRewardAds", &BuyTicketManager::ShowRewardAds);
    d.op("SuccessOnFreeTicketTravel", &BuyTicketManager::SuccessOnFreeTicketTravel);
    d.op("startTheGame", &BuyTicketManager::startTheGame);
    d.op("advertisementDone", &BuyTicketManager::advertisementDone);
    d.op("showCurrentStation", &BuyTicketManager::showCurrentStation);
    d.op("displayStationName", &BuyTicketManager::displayStationName);
    d.op("hideDisplayStationName", &BuyTicketManager::hideDisplayStationName);
    d.op("playNxStSound", &BuyTicketManager::playNxStSound);
    d.field("valTaft", valTaft);
    d.field("valAlabang", valAlabang);
    d.field("valNaga", valNaga);
    d.field("valCebu", valCebu);
    d.field("isFirstBuy", isFirstBuy);
    d.field("station_index", station_index);
}

void BuyTicketManager::start() {
    registerInstance();
}

int BuyTicketManager::clampBest(int best) {
    return std::clamp(best, 0, kEndOfLine);
}

// Without GameVars the best station is 0, which leaves only Taft open.
int BuyTicketManager::best() const {
    const int b = GameVars::instance ? GameVars::instance->overAllBestStation : 0;
    if (b > kEndOfLine)
        eng::Log::warnOnce("ticketBest", "tickets: best station " + std::to_string(b) +
                                             " is past the end of the line; read as 15");
    return clampBest(b);
}

// The same limits appear in the gates of OnEnableTicketScreen() and in the first test of the
// purchase methods, and must move together. Best 10 gives 2, 11 gives 3 and 14 gives 4.
int BuyTicketManager::furthestTicket(int b) {
    b = clampBest(b);
    if (b < 6) return 0;
    if (b < 8) return 1;
    if (b < 11) return 2;
    if (b < 14) return 3;
    return 4;
}

// The number must fill the whole text: "150" gives 150, while "1,500" stops at the comma and "
// 150" at the space, and both give nothing. Negative and overflowing numbers are refused too.
std::optional<int> BuyTicketManager::priceOf(std::string_view text) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || v < 0) return std::nullopt;
    return v;
}

void BuyTicketManager::OnEnableTicketScreen() {
    GameVars* g = GameVars::instance;
    Manager* m = Manager::instance;
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const std::string firstKey = keyFirstBuyTicket(g ? g->saveFileName : std::string());
    // The key is written when the screen first opens for this save, not when a ticket is bought.
    // isFirstBuy then stays set until Taft is taken, free of charge, or SKIP() is used.
    if (prefs.getInt(firstKey) != 1) {
        isFirstBuy = true;
        prefs.setInt(firstKey, 1);
    }
    const int b = best();
    const int ducks = m ? m->TOTAL_DUCK : 0;

    setText(priceTaft, std::to_string(valTaft));
    setText(priceAlabang, std::to_string(valAlabang));
    setText(priceNaga, std::to_string(valNaga));
    setText(priceCebu, std::to_string(valCebu));
    eng::SceneObject* glares[] = {glareTaft, glareAlabang, glareNaga, glareCebu};
    eng::SceneObject* freeButtons[] = {buttonFreeAdsTaft, buttonFreeAdsAlabang, buttonFreeAdsNaga,
                                       buttonFreeAdsCebu};
    for (eng::SceneObject* o : glares)
        hide(o);
    for (eng::SceneObject* o : freeButtons)
        hide(o);

    // The furthest ticket, free with an advert when the player cannot pay for it.
    const bool online = kelmoTools::checkInternet();
    const int furthest = furthestTicket(b);
    const int prices[] = {valTaft, valAlabang, valNaga, valCebu};
    // prices[] has four entries, so Davao (4) must take the first branch or the index would run
    // past the end. 9999 ducks cannot pay for Davao, 10000 can.
    const bool cannotPay = furthest == 4 ? ducks <= kDavaoPrice - 1 : ducks < prices[furthest];
    const int offer = std::min(furthest, 3); // Davao is offered on the Cebu button
    // The free ticket comes through a rewarded advert: none is offered while adverts are off.
    if (cannotPay && rewardAdsOffered()) {
        show(freeButtons[offer]);
        if (online) show(glares[offer]);
    }

    // Has to come before the test that hides the offers, which reads valCebu. With best 14 and
    // 9000 ducks the offer stays, because 10000 is not below 9000; against the default Cebu price
    // of 1500 it would be hidden. The price text is written again because the earlier setText()
    // may have shown the old value.
    if (b >= 14) {
        show(ticket_davao);
        valCebu = kDavaoPrice;
        setText(priceCebu, std::to_string(kDavaoPrice));
    } else {
        hide(ticket_davao);
    }

    // Withdraws what was shown above: an advert is not offered offline, nor to a player holding
    // more ducks than the price on the last button.
    if (!online || valCebu < ducks) {
        for (eng::SceneObject* o : glares)
            hide(o);
        for (eng::SceneObject* o : freeButtons)
            hide(o);
    }

    struct Gate {
        eng::SceneObject* ticket;
        eng::SceneObject* tag;
        eng::SceneObject* glare;
        bool open;
    };
    // Taft has no gate because it is open from the start. The free buttons need none either: the
    // offer is for the furthest ticket, which is open by definition.
    const Gate gates[] = {{ticket_alabang, containerPriceAlabang, glareAlabang, b >= 6},
                          {ticket_naga, containerPriceNaga, glareNaga, b >= 8},
                          {ticket_cebu, containerPriceCebu, glareCebu, b > 10}};
    for (const Gate& gate : gates) {
        if (gate.open) {
            colourImage(gate.ticket, 255, 255, 255, 255);
            show(gate.tag);
        } else {
            colourImage(gate.ticket, 77, 77, 77, 255);
            hide(gate.tag);
            hide(gate.glare);
        }
    }

    for (eng::SceneObject* price : {priceTaft, priceAlabang, priceNaga, priceCebu}) {
        // Read back from the text rather than from the val fields, so the colour follows the same
        // number canPay() will charge. Ducks equal to the price are enough and leave it white.
        const std::optional<int> p = priceOf(textOf(price));
        if (p && *p > ducks)
            colourText(price, 249, 114, 114, 187);
        else
            colourText(price, 255, 255, 255, 187);
    }
    runtime().audio.play("soundTutut", 1.f);
}

// Only checks; the caller takes the ducks with minusDuck(). price is filled in before the duck
// count is compared, so it may be set even when the result is false. Without a Manager the count
// is 0, and a price above 0 is refused without a popup.
bool BuyTicketManager::canPay(eng::SceneObject* priceText, int& price) {
    const std::string text = textOf(priceText);
    const std::optional<int> p = priceOf(text);
    if (!p) {
        eng::Log::warning("tickets: price \"" + text + "\" is not a whole number; the ticket is refused");
        return false;
    }
    price = *p;
    const int ducks = Manager::instance ? Manager::instance->TOTAL_DUCK : 0;
    if (ducks < price) {
        // The shop's no-money warning.
        if (Manager::instance) Manager::instance->ShowMessagePopup("NOT ENOUGH DUCKS");
        return false;
    }
    return true;
}

// Payment is skipped on the free first purchase and after an advert. The first purchase is tested
// first, so an advert ticket uses it up as well.
void BuyTicketManager::BUY_TICKET_TAFT(bool isFromSuccessVid) {
    if (isFirstBuy) {
        isFirstBuy = false;
    } else if (!isFromSuccessVid) {
        int price = 0;
        if (!canPay(priceTaft, price)) return;
        if (Manager::instance) Manager::instance->minusDuck(price);
    }
    station_index = 4;
    startTheGame();
}

void BuyTicketManager::BUY_TICKET_ALABANG(bool isFromSuccessVid) {
    // The screen only greys a closed ticket and hides its price tag, so the refusal has to be made
    // here too; 5 and below mirrors the gate's 6 and above.
    if (best() <= 5) return;
    int price = 0;
    if (!isFromSuccessVid && !canPay(priceAlabang, price)) return;
    station_index = 6;
    startTheGame();
    if (Cinematic* c = Cinematic::instance) {
        hide(c->trainBg);
        hide(c->bgInsideTrain);
        show(c->bgOutsideTheTrain);
    }
    if (LabasStationGame* outside = LabasStationGame::instance) {
        show(outside->stationBg);
        outside->GotoAlabangStationFromBuyTicket();
    }
    if (Station::instance) Station::instance->invoke("CancelInvokeFromBuyTicketAlabang", 1.65f);
    // price was read before startTheGame() closed the screen, so it can still be charged here.
    // After an advert it was never read, and nothing is taken.
    if (!isFromSuccessVid && Manager::instance) Manager::instance->minusDuck(price);
}

void BuyTicketManager::BUY_TICKET_NAGA(bool isFromSuccessVid) {
    if (best() <= 7) return;
    int price = 0;
    if (!isFromSuccessVid) {
        if (!canPay(priceNaga, price)) return;
        if (Manager::instance) Manager::instance->minusDuck(price);
    }
    station_index = 8;
    startTheGame();
    if (TrainSwitchManager::instance) TrainSwitchManager::instance->SwitchToOldTrain();
}

void BuyTicketManager::BUY_TICKET_CEBU(bool isFromSuccessVid) {
    const int b = best();
    if (b <= 10) return;
    int price = 0;
    if (!isFromSuccessVid) {
        if (!canPay(priceCebu, price)) return;
        if (Manager::instance) Manager::instance->minusDuck(price);
    }
    // One button sells two tickets: best 11 to 13 starts at station 11, best 14 or 15 at station
    // 14. The price needs no such choice, since OnEnableTicketScreen() has already put Davao's
    // into the text.
    station_index = b < 14 ? 11 : 14;
    startTheGame();
    if (TrainSwitchManager::instance) TrainSwitchManager::instance->SwitchToOldTrain();
}

// Starts at station 0 without charge and gives up the free first ticket. It does the work of
// startTheGame() itself because it also sets FIRST_HINTO, and both Station values must be in place
// before the train moves.
void BuyTicketManager::SKIP() {
    isFirstBuy = false;
    if (Manager::instance) Manager::instance->closeBuyTicket();
    station_index = 0;
    if (Station* st = Station::instance) {
        st->samp_stagenum = 0;
        st->FIRST_HINTO = 20;
    }
    if (GameVars* g = GameVars::instance) {
        g->nakabiliNaNgTicket = true;
        g->moveTrainThenStart();
    }
}

// Only starts the advert; the ticket itself is given in SuccessOnFreeTicketTravel().
void BuyTicketManager::ShowRewardAds() {
    RewardAdsManager* ads = RewardAdsManager::instance;
    if (!ads || !ads->IsRewardAdReady()) {
        if (Manager::instance)
            Manager::instance->ShowMessagePopup("ADS IS NOT READY. TRY AGAIN AFTER 5 SECONDS");
        return;
    }
    ads->Show_REWARD_ADS();
}

// The visible free button tells which ticket the advert paid for. OnEnableTicketScreen() shows at
// most one, so one purchase at most follows.
void BuyTicketManager::SuccessOnFreeTicketTravel() {
    // The shown buttons are read first: buying closes the screen.
    const bool shown[] = {isShown(buttonFreeAdsTaft), isShown(buttonFreeAdsAlabang),
                          isShown(buttonFreeAdsNaga), isShown(buttonFreeAdsCebu)};
    if (shown[0]) BUY_TICKET_TAFT(true);
    if (shown[1]) BUY_TICKET_ALABANG(true);
    if (shown[2]) BUY_TICKET_NAGA(true);
    if (shown[3]) BUY_TICKET_CEBU(true);
}

// Callers set station_index first; advertisementDone() starts with whatever it holds. The ticket
// flag and the station number are stored before moveTrainThenStart() runs.
void BuyTicketManager::startTheGame() {
    GameVars* g = GameVars::instance;
    if (g) g->nakabiliNaNgTicket = true;
    if (Manager::instance) Manager::instance->closeBuyTicket();
    if (Station::instance) Station::instance->samp_stagenum = station_index;
    if (g) g->moveTrainThenStart();
}

// ---- the banner ----

void BuyTicketManager::showCurrentStation() {
    Station* st = Station::instance;
    if (st) {
        st->updateSkyColor();
        // The distance counter jumps by the travel the ticket skipped.
        int skipped = 0;
        // Station 4 adds the times of records 0 to 3, and station 0 adds nothing. A station
        // without a record is passed over.
        for (int i = 0; i < station_index; ++i)
            if (const StationLevelProperties* r = st->record(i)) skipped += r->timeBeforeNextStopStation;
        // Added to the counter rather than assigned, so a second call in the same run would count
        // the skipped travel twice.
        if (GameVars::instance) GameVars::instance->meters += skipped;
    }
    invoke("displayStationName", 1.f);
}

void BuyTicketManager::displayStationName() {
    const Station* st = Station::instance;
    std::string name;
    // An index outside the list leaves the name empty; the banner still runs its fades, so the
    // chain of calls goes on to the sound.
    if (st && station_index >= 0 && static_cast<std::size_t>(station_index) < st->stationNames.size())
        name = st->stationNames[static_cast<std::size_t>(station_index)];
    // The unsigned char parameter matters: std::toupper is undefined for the negative values a
    // plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    setText(stationNameOnGameplay, name);
    for (auto [o, time] : {std::pair{stationNameOnGameplay, 1.f}, std::pair{greyOnText, 0.5f}}) {
        if (!o) continue;
        show(o);
        // Set to transparent first so that the fade starts from nothing, whatever alpha the last
        // banner left.
        eng::Tweens::setAlpha(*o, 0.f);
        runtime().tweens.alphaTo(*o, 1.f, time);
    }
    // Counted from the start of the fade-in: the name is fully lit at 1, begins to fade at 2.55
    // and is gone at 3.55.
    invoke("hideDisplayStationName", 2.55f);
}

void BuyTicketManager::hideDisplayStationName() {
    for (eng::SceneObject* o : {stationNameOnGameplay, greyOnText})
        if (o) runtime().tweens.alphaTo(*o, 0.f, 1.f);
    // The delays add up from showCurrentStation(): 1 + 2.55 + 3.3 puts the sound 6.85 after it.
    invoke("playNxStSound", 3.3f);
}

void BuyTicketManager::playNxStSound() {
    // While paused the sound is dropped, not postponed: nothing here schedules it again.
    if (Manager::instance && Manager::instance->gameIsPaused) return;
    // A missing Station counts as number 0, which is not one of the two silent stations, so the
    // sound still plays.
    const int n = Station::instance ? Station::instance->CURRENT_STATION_NUM : 0;
    if (n == 6 || n == 7) return;
    if (SoundZombyManager::instance) SoundZombyManager::instance->playNEXTStation();
}

} // namespace relvano
