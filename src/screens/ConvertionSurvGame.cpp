/*
 * Runs one popcorn game as a chain of named timers around a few shared counters. SetItUp resets
 * the state, StartNow starts the drops, and the first drop starts the clock. When the clock has
 * run out, checkItBaby waits for the last falling survivors before showDoneNaScreen opens the
 * result, while USE_SKIP goes there directly. ducksNum gathers the ducks during play and is paid
 * out by a claim, which ends in closeDoneNaScreen. The timers find their methods by the names
 * registered in describe, and a step that ends a phase has to cancel the timers of that phase.
 */
#include "screens/ConvertionSurvGame.h"

#include "audio/SoundSystem.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "screens/Tutorials.h"
#include "services/RewardAdsManager.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

#include <array>
#include <initializer_list>

namespace relvano {
namespace {

// A survivor left from the last game above this many earns the next game a longer clock.
constexpr int kLongClockAbove = 35;
constexpr int kLongClockSeconds = 20;
constexpr int kClockSeconds = 15;
constexpr float kDropEvery = 0.23f;
// Compared with genTaoCnt before it is raised: the counts 0 to 44 each let one survivor drop,
// which makes 45. At one drop every 0.23 s that takes about 10.35 s, less than the shorter clock.
constexpr int kMostDropsIndex = 44; // the 45th drop is the last
constexpr int kSkipDucksPerSurvivor = 15;
constexpr int kGiftDucks = 150;
constexpr float kTimeTextScale = 0.75f;
constexpr float kSkipAfter = 3.f;

// One quota table: the value `value` standing `times` times.
struct Run {
    int value;
    int times;
};
// Rows have to stand in rising order of aboveBest, since drawQuota keeps the last one that
// matches. The -1 row matches at any station, so placed lower down it would override the rows
// above it.
struct QuotaRow {
    int aboveBest; // the row applies when the best station is above this (-1: always)
    std::initializer_list<Run> table;
};

// Injection, health bag, medic kit; the last matching row wins.
const std::array<std::initializer_list<QuotaRow>, 3> kQuotaRows{{
    {{-1, {{1, 9}, {2, 4}, {3, 1}}}, {5, {{1, 8}, {2, 6}, {3, 3}}}, {10, {{1, 2}, {2, 12}, {3, 6}, {4, 2}}}},
    {{-1, {{1, 13}, {2, 9}, {3, 2}, {4, 1}}},
     {5, {{1, 8}, {2, 6}}},
     {7, {{2, 16}, {3, 10}, {4, 2}}},
     {10, {{2, 6}, {3, 18}, {4, 2}, {5, 2}, {7, 1}}},
     {13, {{2, 3}, {3, 13}, {4, 3}, {5, 3}, {6, 1}, {7, 1}}}},
    {{-1, {{1, 16}, {2, 8}, {3, 4}}},
     {5, {{1, 12}, {2, 15}, {3, 19}, {4, 1}}},
     {7, {{2, 5}, {3, 23}}},
     {10, {{2, 8}, {3, 19}, {4, 4}, {5, 1}, {6, 1}}},
     {13, {{3, 19}, {4, 7}, {5, 1}, {6, 1}}}},
}};

// Without GameVars the best station counts as 0, which picks the -1 row of each quota table.
int bestStation() {
    return GameVars::instance ? GameVars::instance->overAllBestStation : 0;
}
bool firstTry() {
    return Manager::instance && Manager::instance->isFirstTry == "yes";
}
// A missing Upgrades or an index past its list counts as locked, so the item gets a quota of 0.
bool itemUnlocked(std::size_t index) {
    const Upgrades* u = Upgrades::instance;
    return u && index < u->itemUpgrade.size() && !u->itemUpgrade[index].isLock;
}
void setScale(eng::SceneObject* o, float s) {
    if (o) o->transform().setLocalScale({s, s, 1.f});
}

} // namespace

// The names given to op are the ones that invoke, invokeRepeating and cancelInvoke use in this
// class. Renaming a method here means changing those strings as well, as the compiler does not
// check them.
void ConvertionSurvGame::describe(eng::Describer& d) {
    d.op("SetItUp", &ConvertionSurvGame::SetItUp);
    d.op("StartNow", &ConvertionSurvGame::StartNow);
    d.op("generateTao", &ConvertionSurvGame::generateTao);
    d.op("minusTime", &ConvertionSurvGame::minusTime);
    d.op("checkItBaby", &ConvertionSurvGame::checkItBaby);
    d.op("showDoneNaScreen", &ConvertionSurvGame::showDoneNaScreen);
    d.op("fadeInDoneNaDim", &ConvertionSurvGame::fadeInDoneNaDim);
    d.op("setCanCloseDoneNa", &ConvertionSurvGame::setCanCloseDoneNa);
    d.op("USE_SKIP", &ConvertionSurvGame::USE_SKIP);
    d.op("showSkip", &ConvertionSurvGame::showSkip);
    d.op("DucksTimesTwo", &ConvertionSurvGame::DucksTimesTwo);
    d.op("ClaimItems", &ConvertionSurvGame::ClaimItems);
    d.op("MultiplyTwoDucksSuccess", &ConvertionSurvGame::MultiplyTwoDucksSuccess);
    d.op("ClaimDucksOnly", &ConvertionSurvGame::ClaimDucksOnly);
    d.op("ClaimItemsSuccessful", &ConvertionSurvGame::ClaimItemsSuccessful);
    d.op("closeDoneNaScreen", &ConvertionSurvGame::closeDoneNaScreen);
    d.op("playPlateSound", &ConvertionSurvGame::playPlateSound);
    d.op("playPopDuckSound", &ConvertionSurvGame::playPopDuckSound);
    d.op("addDucks", &ConvertionSurvGame::addDucks);
    d.op("addDucks2x", &ConvertionSurvGame::addDucks2x);
    d.op("addDucks3x", &ConvertionSurvGame::addDucks3x);
    d.op("addDucks5x", &ConvertionSurvGame::addDucks5x);
    d.op("addDucks7x", &ConvertionSurvGame::addDucks7x);
    d.op("addDucks10x", &ConvertionSurvGame::addDucks10x);
    d.field("survivorCount", survivorCount);
    d.field("canCloseDoneNa", canCloseDoneNa);
    d.field("bonus_injection", bonus_injection);
    d.field("bonus_healthBag", bonus_healthBag);
    d.field("bonus_medicKit", bonus_medicKit);
    d.field("apeared_injection", apeared_injection);
    d.field("apeared_healthBag", apeared_healthBag);
    d.field("apeared_medicKit", apeared_medicKit);
    d.field("sec", sec);
    d.field("ducksNum", ducksNum);
    d.field("howManyBonusInjection", howManyBonusInjection);
    d.field("howManyBonusMedic", howManyBonusMedic);
    d.field("howManyBonusHealthB", howManyBonusHealthB);
    d.field("starting", starting);
    d.field("genTaoCnt", genTaoCnt);
}

void ConvertionSurvGame::awake() {
    registerInstance();
    // USE_SKIP and giveBackTagged share this list. Room taken once here spares them growing it for
    // a usual number of objects.
    found_.reserve(64);
}

void ConvertionSurvGame::onEnable() {
    registerInstance();
    // SetItUp leaves the start button alone, so it is shown separately here. Each time the
    // component is enabled a new game is prepared, but nothing drops until StartNow.
    SetItUp();
    show(buttonStart);
    stopAllSounds();
}

void ConvertionSurvGame::SetItUp() {
    cancelInvoke("minusTime");
    // The clock: longer when many survivors were left over from the last game (read before
    // the count is replaced).
    sec = survivorCount > kLongClockAbove ? kLongClockSeconds : kClockSeconds;
    ducksNum = 0;

    // This is a working copy: drops lower survivorCount, and the Manager's total stays as it is
    // until closeDoneNaScreen writes the rest back.
    survivorCount = Manager::instance ? Manager::instance->TOTAL_SURVIVOR : 0;
    if (survivorCount < 0) survivorCount = 0;
    // The first game after the very first game over gets a few survivors on the house.
    if (firstTry() && GameVars::gameOverCount == 1) {
        // With 9 survivors the player gets 16, with 10 gets 12 and with 19 gets 21; from 20 on
        // nothing is added.
        if (survivorCount < 10)
            survivorCount += 7;
        else if (survivorCount <= 19)
            survivorCount += 2;
    }

    canCloseDoneNa = false;
    setText(timeText, "");
    setText(counterDuck, "x0");
    setText(survivorText, std::to_string(survivorCount));
    setText(doneNaDuckItemText, "0");
    hide(timesUp);
    hide(doneNaScreen);
    setScale(timeText, kTimeTextScale);
    starting = false;
    hide(skipButton);
    // A timer left over from an earlier game would fire into this one. A late showDoneNaScreen,
    // for example, would open the result with 0 ducks before the player has started.
    cancelInvoke("minusTime");
    cancelInvoke("showSkip");
    cancelInvoke("generateTao");
    cancelInvoke("checkItBaby");
    cancelInvoke("showDoneNaScreen");
    cancelInvoke("setCanCloseDoneNa");
    cancelInvoke("fadeInDoneNaDim");
    bonus_injection = bonus_healthBag = bonus_medicKit = 0;
    apeared_injection = apeared_healthBag = apeared_medicKit = 0;
    howManyBonusInjection = howManyBonusHealthB = howManyBonusMedic = 0;
    genTaoCnt = 0;

    // Comes after the block that sets the quotas to 0, which would otherwise wipe the numbers
    // drawn here.
    setQuotas();

    if (Manager::instance) {
        hide(Manager::instance->mainMenuNotUISCreen);
        hide(Manager::instance->gameOverScreenNotUI);
    }
    if (Tutorials::instance) Tutorials::instance->DisableAllTutorials();
}

// Draws from the row as if each value lay in a bag as many times as its Run says. For kind 0 and
// best 12 the last row applies, with 2 + 12 + 6 + 2 = 22 entries. A pick of 15 passes the two 1s
// (13 left) and the twelve 2s (1 left), then falls among the 3s, so 3 is returned. An unknown kind
// gives 0.
int ConvertionSurvGame::drawQuota(int kind, int best) {
    if (kind < 0 || kind >= static_cast<int>(kQuotaRows.size())) return 0;
    const QuotaRow* chosen = nullptr;
    for (const QuotaRow& row : kQuotaRows[static_cast<std::size_t>(kind)])
        if (row.aboveBest < 0 || best > row.aboveBest) chosen = &row;
    if (!chosen) return 0;
    // The entries are counted, not assumed, because the rows differ in length. A Run can be
    // changed without adjusting a total elsewhere.
    int entries = 0;
    for (const Run& r : chosen->table)
        entries += r.times;
    int pick = kelmoTools::randomInt(0, entries - 1);
    for (const Run& r : chosen->table) {
        if (pick < r.times) return r.value;
        pick -= r.times;
    }
    return 0;
}

// The index given to itemUnlocked is the shop's, while drawQuota takes the position in kQuotaRows
// (0, 1, 2). The two number the items differently and must not be swapped.
void ConvertionSurvGame::setQuotas() {
    const int best = bestStation();
    // The shop's items: 0 the injection, 2 the health bag, 5 the medic kit; a locked one never pops.
    howManyBonusInjection = itemUnlocked(0) ? drawQuota(0, best) : 0;
    howManyBonusHealthB = itemUnlocked(2) ? drawQuota(1, best) : 0;
    howManyBonusMedic = itemUnlocked(5) ? drawQuota(2, best) : 0;
    eng::Log::info("BONUS_INJ:" + std::to_string(howManyBonusInjection) + "   bonusHealthB:" +
                   std::to_string(howManyBonusHealthB) + "   bonusMed:" + std::to_string(howManyBonusMedic));
}

void ConvertionSurvGame::StartNow() {
    // Three tests cover three stretches of a game: isInvoking the 0.23 s before the first drop,
    // starting the time from that drop on, even after the drops have ended, and resultShowing the
    // result screen. A second press would otherwise start the timers again.
    if (starting || isInvoking("generateTao") || resultShowing()) return;
    hide(buttonStart);
    setText(timeText, "TIME LEFT " + std::to_string(sec));
    invokeRepeating("generateTao", kDropEvery, kDropEvery);
    if (SoundSystem::instance) SoundSystem::instance->playPopcornMusic();
    show(tutorial);
    // The skip button comes up once the game is under way.
    invoke("showSkip", kSkipAfter);
}

void ConvertionSurvGame::generateTao() {
    // Running out of survivors does not cancel the timer; it idles until the result opens. With no
    // survivors from the outset the clock is never started either, and the skip button is the way
    // to the result.
    if (survivorCount <= 0 || sec <= 0) return;
    if (genTaoCnt > kMostDropsIndex) {
        cancelInvoke("generateTao");
        return;
    }
    if (genTaoCnt == 0) {
        // The clock starts with the first survivor, not with the start button.
        invokeRepeating("minusTime", 1.f, 1.f);
        starting = true;
    }
    ++genTaoCnt;
    --survivorCount;
    setText(survivorText, std::to_string(survivorCount));
    // Survivors fall from up to 7 units left or right of genPnt, at its height. Without a genPnt
    // they are spread around the origin.
    const eng::Vec3 at = genPnt ? genPnt->transform().position() : eng::Vec3{};
    if (ObjectPool::instance)
        ObjectPool::instance->GetObjectForType("conv_surv", true,
                                               {at.x + kelmoTools::randomDecimal(-7.f, 7.f), at.y}, 0, false,
                                               false, false, false, true);
}

// Shows the remaining seconds first and lowers them afterwards. With sec at 15 the ticks show 15
// down to 1, the fifteenth leaves sec at 0, and the sixteenth takes the branch that ends the game.
void ConvertionSurvGame::minusTime() {
    if (sec <= 0) {
        cancelInvoke("minusTime");
        setScale(timeText, 1.f);
        setText(timeText, "");
        show(timesUp);
        playClip("soundBuzzer", 1.f);
        // The result does not open at once, because survivors may still be in the air. checkItBaby
        // looks once a second until none is left.
        invokeRepeating("checkItBaby", 1.f, 1.f);
        return;
    }
    setText(timeText, "TIME LEFT " + std::to_string(sec));
    --sec;
}

void ConvertionSurvGame::checkItBaby() {
    if (scene().countWithTag("conv_sur") > 0) return;
    cancelInvoke("checkItBaby");
    // The short wait after the last survivor has gone lets its burst be seen before the result
    // covers it. The repeating check is cancelled first, so this is scheduled once.
    invoke("showDoneNaScreen", 1.23f);
}

// Both ways to the result meet here, the run-out clock and the skip. Everything the result depends
// on is therefore set anew: the double offer, the panel, the texts and the timers.
void ConvertionSurvGame::showDoneNaScreen() {
    stopAllSounds();
    // The grey buttons double as the record that the offer was used (see doubleUsed). Hiding them
    // makes it available again for this result.
    hide(buttonGreyDuckTimes2);
    hide(buttonGreyDuckTimesOther);
    // The double offer is a rewarded advert (the grey stand-in sits on its button): none while
    // adverts are off, and the claim, alone then, moves to the middle.
    const bool offered = rewardAdsOffered();
    for (eng::SceneObject* grey : {buttonGreyDuckTimes2, buttonGreyDuckTimesOther}) {
        eng::SceneObject* offer = grey ? grey->parent() : nullptr;
        if (!offer) continue;
        setShown(offer, offered);
        eng::SceneObject* result = offer->parent();
        if (eng::SceneObject* claim = result ? result->findChild(result->name() + "Claim") : nullptr) {
            // The claim mirrors the offer around the middle: an offer at x -2 puts the claim at x
            // 2. Its own x is not read, so an earlier move to 0 does not matter.
            const eng::Vec3 at = claim->transform().localPosition();
            const float x = offer->transform().localPosition().x;
            claim->transform().setLocalPosition({offered ? -x : 0.f, at.y, at.z});
        }
    }
    hide(finishScreenDucks);
    hide(finishScreenDucksAndItems);
    const std::string ducks = std::to_string(ducksNum);
    // One collected item of any kind is enough for the panel with the item counts; otherwise the
    // panel with ducks alone is shown. Each panel has its own duck text.
    if (bonus_injection + bonus_healthBag + bonus_medicKit > 0) {
        show(finishScreenDucksAndItems);
        setText(doneNaDuckItemText, ducks);
    } else {
        show(finishScreenDucks);
        setText(doneNaDuckText, ducks);
    }
    // A fade still running from an earlier result would go on changing the alpha, so it is stopped
    // by name before the dim is made transparent.
    if (doneNaDim) {
        runtime().tweens.stopByName(*doneNaDim, "doneNaDim");
        eng::Tweens::setAlpha(*doneNaDim, 0.f);
    }
    show(doneNaScreen);
    hide(tutorial);
    hide(skipButton);
    invoke("fadeInDoneNaDim", 0.12f);
    // Claims are ignored until this fires, so a tap meant for the ducks cannot close the result as
    // it appears.
    invoke("setCanCloseDoneNa", 1.33f);
    cancelInvoke("generateTao");
    // A skip ends the game while the clock may still run: it must not bring the result twice.
    cancelInvoke("minusTime");
    setText(bonusHealthBagText, "x" + std::to_string(bonus_healthBag));
    setText(bonusInjectText, "x" + std::to_string(bonus_injection));
    setText(bonusMedicText, "x" + std::to_string(bonus_medicKit));
    playClip(clap, 0.33f);
}

void ConvertionSurvGame::fadeInDoneNaDim() {
    if (!doneNaDim) return;
    eng::TweenOptions opts;
    opts.ease = eng::Ease::Linear;
    opts.name = "doneNaDim";
    runtime().tweens.alphaTo(*doneNaDim, 1.f, 0.25f, opts);
}

void ConvertionSurvGame::setCanCloseDoneNa() {
    canCloseDoneNa = true;
}

// Survivors still falling are turned into 15 ducks each: 4 of them add 60. Those that have not
// dropped stay in survivorCount and are kept for the next game.
void ConvertionSurvGame::USE_SKIP() {
    if (resultShowing()) return;
    // The clock may have run out already, with the check or the delayed result pending. Either
    // would open the result a second time.
    cancelInvoke("checkItBaby");
    cancelInvoke("showDoneNaScreen");
    // The clock stops too, else a player who stays on the result would get a second one.
    cancelInvoke("minusTime");
    cancelInvoke("generateTao");
    found_.clear();
    scene().findAllWithTag("conv_sur", found_);
    ducksNum += kSkipDucksPerSurvivor * static_cast<int>(found_.size());
    for (eng::SceneObject* o : found_)
        ObjectPool::giveBack(*o);
    found_.clear();
    showDoneNaScreen();
}

void ConvertionSurvGame::showSkip() {
    if (!resultShowing()) show(skipButton);
}

bool ConvertionSurvGame::resultShowing() const {
    return isShown(doneNaScreen);
}

// sec reaches 0 one tick before timesUp is shown, and a skip opens the result with seconds left,
// so no single one of these tests covers every ending.
bool ConvertionSurvGame::collectingIsOver() const {
    return sec <= 0 || isShown(timesUp) || resultShowing();
}

bool ConvertionSurvGame::doubleUsed() const {
    return isShown(buttonGreyDuckTimes2) || isShown(buttonGreyDuckTimesOther);
}

// Only asks for the advert; the ducks stay as they are until MultiplyTwoDucksSuccess runs.
void ConvertionSurvGame::DucksTimesTwo() {
    if (!resultShowing() || doubleUsed() || !rewardAdsOffered()) return;
    // Whether the advert can come at all is the platform's reachability flag; no request here.
    if (kelmoTools::checkInternet())
        RewardAdsManager::instance->Show_REWARD_ADS();
    else if (Manager::instance)
        Manager::instance->showNoInternet();
}

void ConvertionSurvGame::ClaimItems() {
    DucksTimesTwo();
}

void ConvertionSurvGame::MultiplyTwoDucksSuccess() {
    // Checked again here because the result may have been closed, or the double used, between the
    // request and this call. Without the second test a repeated call would turn 40 ducks into 80
    // and then 160.
    if (!resultShowing() || doubleUsed()) return;
    ducksNum *= 2;
    show(buttonGreyDuckTimes2);
    show(buttonGreyDuckTimesOther);
    // Both panels' texts are written, so it does not matter which of the two is showing.
    setText(doneNaDuckText, std::to_string(ducksNum));
    setText(doneNaDuckItemText, std::to_string(ducksNum));
}

// Adds ducksNum without clearing it, so calling this twice would pay twice. The claims prevent
// that by lowering canCloseDoneNa first.
void ConvertionSurvGame::payDucks() {
    if (Manager* m = Manager::instance) {
        m->TOTAL_DUCK += ducksNum;
        m->saveTotalDucks();
    }
    playClip("soundBuyShopCoins", 1.f);
}

void ConvertionSurvGame::payItems() {
    Upgrades* u = Upgrades::instance;
    if (!u) return;
    for (int i = 0; i < bonus_healthBag; ++i)
        u->addBonusHealthBag();
    for (int i = 0; i < bonus_injection; ++i)
        u->addBonusInjection();
    for (int i = 0; i < bonus_medicKit; ++i)
        u->addBonusMedicKit();
}

void ConvertionSurvGame::ClaimDucksOnly() {
    // Only a result that can be closed pays, and only once.
    if (!resultShowing() || !canCloseDoneNa) return;
    canCloseDoneNa = false;
    payDucks();
    payItems();
    closeDoneNaScreen();
}

// Pays the same as ClaimDucksOnly, items before ducks. Both use the same flag, so whichever comes
// first shuts out the other.
void ConvertionSurvGame::ClaimItemsSuccessful() {
    if (!resultShowing() || !canCloseDoneNa) return;
    canCloseDoneNa = false;
    payItems();
    payDucks();
    closeDoneNaScreen();
}

// The objects are gathered before any is handed back, so returning them cannot disturb the search.
// The list is emptied afterwards to keep no pointers to pooled objects.
void ConvertionSurvGame::giveBackTagged(const char* tag) {
    found_.clear();
    scene().findAllWithTag(tag, found_);
    for (eng::SceneObject* o : found_)
        ObjectPool::giveBack(*o);
    found_.clear();
}

// Expects the claim to have been paid already, since the gift below looks at the new duck total.
// Leftover pieces go back to the pool first, so none remain behind the next screen.
void ConvertionSurvGame::closeDoneNaScreen() {
    giveBackTagged("duck_convSur");
    giveBackTagged("conv_sur");
    giveBackTagged("bonus_pop");
    hide(doneNaScreen);
    Manager* m = Manager::instance;
    if (m) {
        // The survivors that did not drop wait for the next game.
        m->TOTAL_SURVIVOR = survivorCount;
        m->saveTotalSurvivor();
    }
    GameVars* gv = GameVars::instance;
    if (gv) gv->saveAllStats();
    if (m) m->CLOSE_POPCORN_GAME();
    Tutorials* t = Tutorials::instance;
    // A player still in the tutorials with 150 ducks or fewer gets 150 more: 120 becomes 270,
    // while 151 stays. The claimed ducks count towards this limit.
    if (m && m->TOTAL_DUCK <= kGiftDucks && t && !t->allTutorialIsFinished) {
        m->TOTAL_DUCK += kGiftDucks;
        m->saveTotalDucks();
    }
    if (t) t->EnableTutorialBySlot(1);
    if (gv) gv->updateDuckNotifyCounter();
    // The game can be entered from the game-over screen or from the main menu, and this flag
    // decides which of them returns. Menu music starts only for the latter.
    if (gv && gv->isOnGameOverScreen) {
        if (m) show(m->gameOverScreenNotUI);
    } else {
        if (SoundSystem::instance) SoundSystem::instance->playMainMenuMusic();
        if (m) show(m->mainMenuNotUISCreen);
    }
}

void ConvertionSurvGame::playPlateSound() {
    // An empty list would make the upper bound of the draw -1, so it is ruled out before drawing.
    if (soundPlate.empty()) return;
    playClip(soundPlate[static_cast<std::size_t>(
                 kelmoTools::cosmeticInt(0, static_cast<int>(soundPlate.size()) - 1))],
             1.f);
}

void ConvertionSurvGame::playPopDuckSound() {
    // A draw of 3 stays silent, which thins out the pops when many ducks burst close together.
    if (soundDuckPop.empty() || kelmoTools::cosmeticInt(1, 3) == 3) return;
    playClip(soundDuckPop[static_cast<std::size_t>(
                 kelmoTools::cosmeticInt(0, static_cast<int>(soundDuckPop.size()) - 1))],
             1.f);
}

// Changes the running count of this game and its counter; the player's total is untouched until a
// claim.
void ConvertionSurvGame::addToDucks(int n) {
    ducksNum += n;
    setText(counterDuck, "x" + std::to_string(ducksNum));
}

void ConvertionSurvGame::stopAllSounds() {
    if (SoundSystem::instance) SoundSystem::instance->StopAllSounds();
}

void ConvertionSurvGame::playClip(const std::string& clip, float volume) {
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip(clip, volume, false);
}

} // namespace relvano
