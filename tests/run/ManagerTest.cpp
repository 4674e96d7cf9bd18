/*
 * Tests the manager during a live run: kill and headshot combos, life and infection, ammunition,
 * bonus weapons, ducks, fades, pause and the place of the HUD on the screen. Most tests call a
 * manager method, let time or frames pass and then read the manager, the run record, the player
 * and the scene objects, which share the run's state. Combo and weapon timings are checked on both
 * sides of a deadline. A second fixture at the end starts no run and covers the save slot, the
 * departure-time read-out and the securely stored tutorial flag.
 */
#include "run/Manager.h"

#include "core/GameFixture.h"

#include "core/SceneLinks.h"
#include "journey/Station.h"
#include "persistence/SecurePrefs.h"
#include "persistence/StoredKeys.h"
#include "player/Korvan.h"
#include "player/Upgrades.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/UiImage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace relvano {
namespace {

// The literal slot name goes into the expected keys. It sits in an unnamed namespace, so the
// constant of the same name in another test file does not clash with it.
constexpr const char* kSlot = "save_kelmo";

// A live run of a fresh slot, its first of the launch.
class ManagerRunTest : public test::GameSceneTest {
protected:
    // The order matters: the base builds the scene, the menu has to be up before start can be
    // pressed, and the run must be live before the manager is tested. The assertion is fatal, so a
    // run that fails to start skips the test body instead of failing it in confusing places.
    void SetUp() override {
        GameSceneTest::SetUp();
        toMainMenu();
        startRun();
        ASSERT_TRUE(manager().IS_ON_LIVE_GAME);
    }
    Manager::ComboHits& hits() { return manager().comboHits; }
    Korvan& player() { return *Korvan::instance; }
    // The combo words slide in from the side, so their local x tells whether they have arrived.
    // Unlike shown(), this needs an object that exists.
    static float x(const eng::SceneObject* o) { return o->transform().localPosition().x; }
    static bool shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
};

// ---- kill combos ----

struct KillCase {
    int kills;
    const char* banner; // "" for none
    const char* praise; // "" for none
};

class KillCombo : public ManagerRunTest, public ::testing::WithParamInterface<KillCase> {};

// The rows stand on both sides of each threshold: 4 and 5 for the banner, 6 and 7 for "cool", 11
// and 12 for "great", 24 and 25 for "wow".
constexpr KillCase kKillCases[] = {
    {4, "", ""},
    {5, "5 kills", ""},
    {6, "6 kills", ""},
    {7, "7 kills", "cool"},
    {11, "11 kills", "cool"},
    {12, "12 kills", "great"},
    {24, "24 kills", "great"},
    {25, "25 kills", "wow"},
};

TEST_P(KillCombo, KillsInsideOneWindowShowTheirBannerAndPraise) {
    const KillCase& c = GetParam();
    // The kills all land at the same moment, so they share one window. The checks then follow at
    // 1.0, 1.6, 3.8 and 4.8 s, counted from here.
    for (int i = 0; i < c.kills; ++i)
        manager().comboChecker();
    EXPECT_TRUE(manager().isCheck1SecCombo);
    advance(1.0);
    EXPECT_FALSE(shown(hits().comboHitsContainer)) << "the window is still open";

    advance(0.6); // window closed at 1.12 s; the kills text has bounced in by 1.49 s
    EXPECT_EQ(manager().killsBannerText(), c.banner);
    // The count starts over when the window closes, even for 4 kills that earned no banner;
    // otherwise they would add to the next combo.
    EXPECT_EQ(manager().counterCombo, 0);
    EXPECT_FALSE(manager().isCheck1SecCombo);
    if (*c.banner) {
        EXPECT_NEAR(x(hits().killsText), 75.f, 0.01f);
    }

    advance(2.2); // the praise word is in from 1.12 + 1.72 + 0.33 s
    // At 3.8 s the praise is in, since it arrives by 1.12 + 1.72 + 0.33 = 3.17 s, and the banner
    // is not hidden until 1.12 + 3.3 = 4.42 s.
    EXPECT_EQ(manager().praiseWordShown(), c.praise);
    for (const eng::SceneObject* word : {hits().cool, hits().great, hits().wow})
        if (c.praise != std::string_view(word->name())) {
            // The words that were not earned must still be waiting off the left edge, so that two
            // praises do not show at once.
            EXPECT_LE(x(word), -200.f) << word->name();
        }

    advance(1.0); // hidden 3.3 s after it showed
    EXPECT_FALSE(shown(hits().comboHitsContainer));
}

INSTANTIATE_TEST_SUITE_P(Table, KillCombo, ::testing::ValuesIn(kKillCases));

TEST_F(ManagerRunTest, KillsWhileTheBannerIsBusyWaitForTheNextWindow) {
    for (int i = 0; i < 5; ++i)
        manager().comboChecker();
    advance(1.3);
    ASSERT_EQ(manager().killsBannerText(), "5 kills");
    // The first window has closed and its banner is up, so these two kills are counted but start
    // no timer. They are not lost: the third kill, once the banner is free, opens a window that
    // already holds 3.
    manager().comboChecker();
    manager().comboChecker();
    EXPECT_EQ(manager().counterCombo, 2);
    EXPECT_FALSE(manager().isCheck1SecCombo);
    advance(1.7); // the banner is free again; the next kill opens the window with all three
    manager().comboChecker();
    EXPECT_TRUE(manager().isCheck1SecCombo);
    EXPECT_EQ(manager().counterCombo, 3);
}

// ---- headshots ----

struct HeadshotCase {
    int headshots;
    const char* word;
};

class HeadshotCombo : public ManagerRunTest, public ::testing::WithParamInterface<HeadshotCase> {};

// One headshot earns nothing, and anything from three up stays at "triple".
constexpr HeadshotCase kHeadshotCases[] = {{1, ""}, {2, "double"}, {3, "triple"}, {5, "triple"}};

TEST_P(HeadshotCombo, HeadshotsInsideOneWindowShowTheirBanner) {
    const HeadshotCase& c = GetParam();
    for (int i = 0; i < c.headshots; ++i)
        manager().headShotChecker();
    advance(1.0);
    EXPECT_EQ(manager().headshotWordShown(), "");
    advance(0.5);
    EXPECT_EQ(manager().headshotWordShown(), c.word);
    // The flag is down just while a word is on screen. A single headshot shows no word, so the
    // flag must stay up, or later combos would be blocked for nothing.
    EXPECT_EQ(manager().isDoneHeadAnimUI, !*c.word);
    EXPECT_EQ(manager().headShotCounter, 0);
    if (*c.word) {
        EXPECT_NEAR(x(hits().headshotText), -410.f, 0.01f);
    }
    // This brings the clock to 3.9 s. The window had closed by 1.5 s, so the banner is free by 1.5
    // + 2.33 = 3.83 s at the latest.
    advance(2.4); // free again 2.33 s after the window closed; the words are back off screen
    EXPECT_TRUE(manager().isDoneHeadAnimUI);
    EXPECT_EQ(manager().headshotWordShown(), "");
}

INSTANTIATE_TEST_SUITE_P(Table, HeadshotCombo, ::testing::ValuesIn(kHeadshotCases));

TEST_F(ManagerRunTest, AKillDuringTheHeadshotBannerCountsButOpensNoWindow) {
    manager().headShotChecker();
    manager().headShotChecker();
    advance(1.3);
    ASSERT_FALSE(manager().isDoneHeadAnimUI);
    // The headshot banner holds back both kinds of window. The kill is kept in counterCombo, so
    // the next one after the banner makes 2.
    manager().comboChecker();
    EXPECT_EQ(manager().counterCombo, 1);
    EXPECT_FALSE(manager().isCheck1SecCombo);
    manager().headShotChecker();
    EXPECT_FALSE(manager().isCheckingHeadCombo);
    advance(2.4);
    manager().comboChecker();
    EXPECT_TRUE(manager().isCheck1SecCombo);
    EXPECT_EQ(manager().counterCombo, 2);
}

// ---- life ----

struct DamageCase {
    const char* what;
    float life;
    float bite;
    bool cheat;
    float lifeAfter;
    bool infected;
    bool dead;
};

// 0.5 is the edge of infection and belongs to it: 1 - 0.5 infects, 1 - 0.49 = 0.51 does not. A
// bite counts by its size, so -0.5 takes as much as 0.5, and 0.3 - 2 ends at 0, not at -1.7.
constexpr DamageCase kDamageCases[] = {
    {"down to exactly 0.5 infects", 1.f, 0.5f, false, 0.5f, true, false},
    {"just above 0.5 does not", 1.f, 0.49f, false, 0.51f, false, false},
    {"a negative amount still hurts", 1.f, -0.5f, false, 0.5f, true, false},
    {"down to 0 infects and kills", 0.3f, 0.3f, false, 0.f, true, true},
    {"below 0 stops at 0", 0.3f, 2.f, false, 0.f, true, true},
    {"cheat mode takes nothing", 1.f, 0.7f, true, 1.f, false, false},
};

TEST_F(ManagerRunTest, BitesTakeLifeInfectAndKill) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.what);
        // The rows share one run, so whatever a bite leaves behind is put back first. Without this
        // the infection from the first row would still be set in the second, which expects none.
        // The bar is refreshed as well, so that it starts from this row's life.
        gv().IS_INFECTED = false;
        gv().CHEAT_IS_ON = c.cheat;
        player().isDead = false;
        player().life = c.life;
        manager().updateUIHealthBar();
        manager().minusLifeYelma(c.bite);
        EXPECT_NEAR(player().life, c.lifeAfter, 1e-6f);
        EXPECT_EQ(gv().IS_INFECTED, c.infected);
        EXPECT_EQ(player().isDead, c.dead);
        // Despite its name this is the green channel: a bar with little green in it looks red.
        const float red = manager().ui_healthBar->getComponent<eng::UiImage>()->color.g;
        EXPECT_EQ(red < 0.5f, c.lifeAfter <= 0.5f) << "the bar is red at low life";
        // The bar's width is the share of life left, which equals the life itself because the
        // starting life here is 1.
        EXPECT_NEAR(manager().ui_healthBar->transform().localScale().x, c.lifeAfter, 1e-6f);
    }
}

TEST_F(ManagerRunTest, HealsNeverPassTheStartingLife) {
    ASSERT_FLOAT_EQ(manager().origLife, 1.f); // the shop's first health-meter level, no character bonus
    player().originalLife = 1.f;
    player().life = 0.4f;
    manager().addLife(0.35f);
    EXPECT_NEAR(player().life, 0.75f, 1e-6f);
    // 0.75 + 0.35 would be 1.10, so the heal is cut to the starting life of 1.
    manager().addLife(0.35f);
    EXPECT_FLOAT_EQ(player().life, 1.f);
    player().life = 0.2f;
    manager().fullChargeLife();
    EXPECT_FLOAT_EQ(player().life, 1.f);
    player().life = 3.f;
    // Refreshing the bar also corrects the life, so a value of 3 set from elsewhere comes back to
    // 1 and the bar does not outgrow its frame.
    manager().updateUIHealthBar();
    EXPECT_FLOAT_EQ(player().life, 1.f);
    EXPECT_FLOAT_EQ(manager().ui_hBarBg->transform().localScale().x, 1.f);
}

TEST_F(ManagerRunTest, AnUntreatedInfectionTurnsThePlayerAfterAbout1299Steps) {
    player().life = 1.f;
    manager().minusLifeYelma(0.5f);
    ASSERT_TRUE(gv().IS_INFECTED);
    ASSERT_TRUE(shown(manager().uiInfectedMeterContainer));
    const std::int64_t first = rt.time.fixedStepCount;
    // The infection is measured in fixed steps but looked at once a frame, hence the small band
    // around 1299 below. The limit of 2000 ends the loop if the player never turns.
    while (!gv().YELMA_IS_ZOMBY && rt.time.fixedStepCount - first < 2000)
        frames(1);
    const std::int64_t steps = rt.time.fixedStepCount - first;
    EXPECT_GE(steps, 1297);
    EXPECT_LE(steps, 1301);
    EXPECT_TRUE(player().isDead);
    EXPECT_FALSE(shown(manager().uiInfectedMeterContainer));
}

TEST_F(ManagerRunTest, TheGogglesRunFlatAndStayFlatUntilTheNextRun) {
    manager().nightVissionHasCharge = true;
    // A charge this small is used up within the five frames below, and it must stop at exactly 0
    // instead of going negative.
    manager().nightVissionBatteryCharge = 0.001f;
    gv().isNightVisionOn = false;
    const std::int64_t first = rt.time.fixedStepCount;
    frames(10);
    // Proves that fixed steps did run; without them an unchanged charge would say nothing about
    // the goggles being off.
    EXPECT_GT(rt.time.fixedStepCount, first);
    EXPECT_FLOAT_EQ(manager().nightVissionBatteryCharge, 0.001f) << "off, nothing drains";
    gv().isNightVisionOn = true;
    frames(5);
    EXPECT_FLOAT_EQ(manager().nightVissionBatteryCharge, 0.f);
    EXPECT_FALSE(manager().nightVissionHasCharge);
}

// ---- the run's reset from the shop ----

TEST_F(ManagerRunTest, TheRunTakesItsItemsFromTheShop) {
    Upgrades& shop = *Upgrades::instance;
    // The shop is changed after the run has started, so the manager learns of it only through the
    // reset() below.
    shop.itemUpgrade[0].isLock = false; // antidote
    shop.itemUpgrade[0].buyCount = 3;
    shop.itemUpgrade[4].isLock = false; // night vision
    manager().nightVissionBatteryCharge = 0.2f;
    manager().reset();
    // Lets one frame pass so that the HUD texts and containers can catch up with the counts.
    frames(1);
    EXPECT_EQ(manager().antidote_count, 3);
    EXPECT_FALSE(manager().isLockAntidote);
    EXPECT_TRUE(manager().isHealthBagLock);
    EXPECT_TRUE(manager().nightVissionHasCharge);
    EXPECT_FLOAT_EQ(manager().nightVissionBatteryCharge, 1.f);
    EXPECT_TRUE(shown(manager().nightVissionProperties.triagleButton));
    EXPECT_TRUE(shown(manager().uiItemGameStats[0].container));
    EXPECT_EQ(textOf(manager().uiItemGameStats[0].countTxt), " 3");
    EXPECT_EQ(textOf(manager().injectionTextUI), "3x");
    // Items 1 to 3 were left locked in the shop, so their containers must stay hidden.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(shown(manager().uiItemGameStats[static_cast<std::size_t>(i)].container)) << i;
}

// ---- ammunition ----

TEST_F(ManagerRunTest, AWeaponWithThreeShotsCountsDownThenGoesBackToTheHandgun) {
    WeaponProperties& catalogue = *WeaponProperties::instance;
    player().setWeaponPropertiesAndEquipWpn(catalogue.indexOf("ak47"));
    ASSERT_FALSE(gv().isInfiniteMagazine);
    // Set after equipping, which gives the weapon a load of its own, so that just three shots are
    // left.
    gv().magazine = 3;
    // What equipping does for the HUD: the rifle strip, a full clip to count from.
    Manager& m = manager();
    m.uiBulletKind = 1;
    m.ui_bulletDeduct = static_cast<int>(m.UI_BULLETS[1]->children().size());
    m.updateUiBulletKind();
    m.updateUIBullet();
    EXPECT_EQ(m.bulletIconsShown(), 3);
    for (int left : {2, 1}) {
        gv().magazine = left;
        m.updateUIBullet();
        EXPECT_EQ(m.bulletIconsShown(), left);
    }
    gv().magazine = 0;
    m.updateUIBullet();
    EXPECT_EQ(m.bulletIconsShown(), 0);
    frames(2); // the fall-back comes after the frame's texts; the next frame shows it
    EXPECT_TRUE(gv().isUsingMainHandgun);
    EXPECT_TRUE(gv().isInfiniteMagazine);
    EXPECT_EQ(gv().weaponName, "handgun");
    EXPECT_TRUE(m.isInvoking("genAnotherBonusWeapon"));
    // The character is the infinity sign: the handgun has no count to show.
    EXPECT_EQ(textOf(m.ammoCountTxt), "\u221E");
}

TEST_F(ManagerRunTest, TheHandgunsClipStartsOverInsteadOfRunningOut) {
    Manager& m = manager();
    gv().isUsingMainHandgun = true;
    m.uiBulletKind = 0;
    const int clip = static_cast<int>(m.UI_BULLETS[0]->children().size());
    // The handgun's icons follow ui_bulletDeduct and not the magazine. From 2 the strip shows 2,
    // then 1, and then the full clip again instead of an empty strip, even though the magazine
    // reads 0 throughout.
    m.ui_bulletDeduct = 2;
    gv().magazine = 0; // counted down, but never empty
    m.updateUIBullet();
    EXPECT_EQ(m.bulletIconsShown(), 2);
    m.updateUIBullet();
    EXPECT_EQ(m.bulletIconsShown(), 1);
    m.updateUIBullet();
    EXPECT_EQ(m.bulletIconsShown(), clip);
}

TEST_F(ManagerRunTest, ADrainingWeaponShowsItsBarUntilItIsEmpty) {
    Manager& m = manager();
    gv().isWeaponUiBulletScaleBar = true;
    gv().originalMagazineLoad = 250;
    gv().magazine = 100;
    m.updateUIBullet();
    eng::UiImage* bar = gv().uiWepScaleBarGmObj->getComponent<eng::UiImage>();
    // 100 of 250 is 0.4 of the bar.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
    EXPECT_TRUE(gv().isWeaponUiBulletScaleBar);
    // One shot can take more than is left. The bar must stop at 0 and switch itself off, so the
    // flag has to be set again before the next check.
    gv().magazine = -3;
    m.updateUIBullet();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);
    EXPECT_FALSE(gv().isWeaponUiBulletScaleBar);
    // A weapon with no load at all reads as empty, not as a division by zero.
    gv().isWeaponUiBulletScaleBar = true;
    gv().originalMagazineLoad = 0;
    gv().magazine = 0;
    m.updateUIBullet();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.f);
    EXPECT_FALSE(gv().isWeaponUiBulletScaleBar);
}

// ---- bonus weapons ----

struct BonusCase {
    int stage;
    float wait;
};

class FirstBonusWeapon : public ManagerRunTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(FirstBonusWeapon, ComesAFixedTimeAfterTheFirstRunOfALaunchStarts) {
    Station::instance->stage_num = GetParam().stage;
    // startRun has already reset the manager once, so the wait is started again with the new stage
    // in place. For stage 0 the weapon is still pending at 24.9 s and has come by 25.1 s; for
    // stage 6 the checks fall at 2.9 s and 3.1 s.
    manager().reset();
    advance(GetParam().wait - 0.1);
    EXPECT_TRUE(manager().isInvoking("genAnotherBonusWeapon"));
    advance(0.2);
    EXPECT_FALSE(manager().isInvoking("genAnotherBonusWeapon"));
}

INSTANTIATE_TEST_SUITE_P(Table, FirstBonusWeapon, ::testing::Values(BonusCase{0, 25.f}, BonusCase{6, 3.f}));

TEST_F(ManagerRunTest, LaterRunsGetTheirFirstBonusWeaponWithinTwelveSeconds) {
    // One game over already counted makes this a later run of the launch, which takes a shorter,
    // varying wait in place of the fixed one.
    GameVars::gameOverCount = 1;
    manager().reset();
    advance(0.95);
    EXPECT_TRUE(manager().isInvoking("genAnotherBonusWeapon"));
    // 0.95 + 11.1 = 12.05 s, just past the longest wait.
    advance(11.1);
    EXPECT_FALSE(manager().isInvoking("genAnotherBonusWeapon"));
}

// ---- new weapons ----

TEST_F(ManagerRunTest, AWeaponBagUnlocksTheStationsWeaponAndShowsTheNote) {
    Station& st = *Station::instance;
    st.stage_num = 4; // the bags after station 3 hold its weapons
    const std::string name = st.eachStationProperties[3].weaponToUnlockName;
    const WeaponSpecs* spec = WeaponProperties::instance->spec(WeaponProperties::instance->indexOf(name));
    // Fatal, because the pointer is used on the next line.
    ASSERT_NE(spec, nullptr) << "station 3's bag weapon \"" << name << "\" is in the catalogue";
    std::string screenName = spec->screenName;
    for (char& ch : screenName)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    gv().stationUnlockWeaponName = name;
    // Set beforehand, so that finding it cleared below shows that the unlock did it.
    gv().naRandomizeNaUngBonusWeps = true;
    manager().UNLOCK_NEW_WEAPON();
    const Manager::UINewWeapon& note = manager().uiNewWeaponNote;
    EXPECT_EQ(gv().weaponName, name);
    EXPECT_FALSE(gv().naRandomizeNaUngBonusWeps);
    EXPECT_TRUE(gv().stationUnlockWeaponName.empty());
    EXPECT_TRUE(shown(note.screen));
    EXPECT_EQ(textOf(note.weaponName), screenName);
    for (const eng::SceneObject* picture : note.imageWeapon->children())
        EXPECT_EQ(picture->activeSelf(), picture->name() == name) << picture->name();
    advance(1.0);
    EXPECT_NEAR(note.upperBar->transform().localPosition().y, -44.6f, 0.01f);
    EXPECT_NEAR(note.lowerBar->transform().localPosition().y, -217.5f, 0.01f);
    EXPECT_NEAR(note.imageWeapon->transform().localScale().x, 1.f, 0.01f);
    // 3.6 s after the unlock the note has closed by itself, without a tap.
    advance(2.6);
    EXPECT_FALSE(shown(note.screen));
}

// ---- ducks ----

struct DuckCase {
    const char* what;
    int owned;
    int spend;
    int left;
    bool stored;
    const char* log;
};

constexpr DuckCase kDuckCases[] = {
    {"short by one is refused", 10, 11, 10, false, "no more ducks to consume..."},
    {"exactly enough", 10, 10, 0, true, "MINUS 10"},
    {"some left over", 100, 35, 65, true, "MINUS 35"},
};

TEST_F(ManagerRunTest, SpendingDucksRefusesWhenShortAndStoresOnlyWhatChanged) {
    const std::string key = keySaveTotalDucks(kSlot);
    for (const DuckCase& c : kDuckCases) {
        SCOPED_TRACE(c.what);
        // Both the key and the log are cleared for each row, so a write or a message from an
        // earlier row cannot pass for this one's. For the refused row the missing key is the
        // point: nothing was spent, so nothing is stored.
        rt.prefs().deleteKey(key);
        manager().TOTAL_DUCK = c.owned;
        eng::Log::clear();
        manager().minusDuck(c.spend);
        EXPECT_EQ(manager().TOTAL_DUCK, c.left);
        EXPECT_EQ(rt.prefs().hasKey(key), c.stored);
        if (c.stored) {
            EXPECT_EQ(rt.prefs().getInt(key), c.left);
        }
        EXPECT_TRUE(eng::Log::contains(c.log));
    }
}

TEST_F(ManagerRunTest, DucksAndSurvivorsAreStoredUnderTheSlot) {
    manager().TOTAL_DUCK = 5;
    manager().addDuck(20);
    // The key is written out here instead of built by the key functions. If those changed, totals
    // already saved by players would no longer be found, and this test would tell.
    EXPECT_EQ(rt.prefs().getInt("save_kelmoSAVE_TOTAL_DUCKS"), 25);
    manager().TOTAL_SURVIVOR = 7;
    manager().saveTotalSurvivor();
    EXPECT_EQ(rt.prefs().getInt("save_kelmoSAVE_TOTAL_SURVIVOR"), 7);
}

// ---- fades and pause ----

TEST_F(ManagerRunTest, FadesEndBlackOrGoneEvenWhenOneCutsAnotherShort) {
    eng::SceneObject* black = manager().blackFade;
    // Reads the colour afresh at each call, since the fade changes it between checks.
    const auto alpha = [&] { return black->getComponent<eng::UiImage>()->color.a; };
    manager().FADE_IN_BLACK(0.5f);
    EXPECT_TRUE(shown(black));
    EXPECT_FLOAT_EQ(alpha(), 0.f);
    advance(0.7);
    EXPECT_TRUE(shown(black));
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    manager().FADE_OUT_BLACK(0.5f);
    advance(0.7);
    EXPECT_FALSE(shown(black));
    // Out, then in before the out has finished: the screen ends black.
    manager().FADE_OUT_BLACK(0.3f);
    advance(0.1);
    manager().FADE_IN_BLACK(0.3f);
    // 0.1 + 0.6 = 0.7 s is longer than either fade of 0.3 s. If the interrupted fade-out could
    // still finish, it would have hidden the screen by now.
    advance(0.6);
    EXPECT_TRUE(shown(black));
    EXPECT_FLOAT_EQ(alpha(), 1.f);
}

TEST_F(ManagerRunTest, PauseStopsTimeAndTheResumeButtonRestoresTheGamesSpeed) {
    manager().PAUSE_GAME();
    // The button must work while the time scale is 0, or there would be no way out of the pause.
    EXPECT_FLOAT_EQ(rt.time.timeScale, 0.f);
    EXPECT_TRUE(manager().gameIsPaused);
    EXPECT_TRUE(shown(manager().pauseScreen));
    tap("unpause");
    EXPECT_FLOAT_EQ(rt.time.timeScale, 1.23f);
    EXPECT_FALSE(manager().gameIsPaused);
    EXPECT_FALSE(shown(manager().pauseScreen));
}

TEST_F(ManagerRunTest, TheMessagePopupShowsItsWordsUntilOk) {
    manager().ShowMessagePopup("START GAME FIRST!!");
    EXPECT_TRUE(shown(manager().messagePopupContainer));
    EXPECT_EQ(textOf(manager().msgPopupText), "START GAME FIRST!!");
    tap("popupOk");
    EXPECT_FALSE(shown(manager().messagePopupContainer));
}

// ---- where the HUD is drawn ----

TEST_F(ManagerRunTest, TheHealthBarIsDrawnTopLeftAndTheAmmunitionTopRight) {
    eng::DrawList list;
    // Builds the HUD for a screen of 1280 by 720, so the limits below are pixels: under 64 means
    // close to the top left corner, and an x over 640 means the right half.
    eng::buildDrawList(rt.scene(), list, {1280.f, 720.f});
    const auto rectOf = [&](const eng::SceneObject* o) {
        for (const eng::DrawItem& item : list.ui())
            if (item.object == o->handle()) return item.screen;
        // Marks the test as failed but goes on, since a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << o->name() << " is not drawn";
        return eng::Rect{};
    };
    const eng::Rect bar = rectOf(manager().ui_healthBar);
    EXPECT_LT(bar.x, 64.f);
    EXPECT_LT(bar.y, 64.f);
    EXPECT_GT(bar.w, 100.f);
    const eng::Rect ammo = rectOf(manager().ammoCountTxt);
    EXPECT_GT(ammo.x, 640.f);
    EXPECT_LT(ammo.y, 200.f);
}

} // namespace
} // namespace relvano

namespace relvano {
namespace {

// The game manager's save-slot operations: the release slot is its save_file_name_key, the
// development read-out and the shop's secure tutorial flag are operations it describes.
class ManagerSlotTest : public test::GameSceneTest {
protected:
    // Calls an operation by its registered name with no arguments, the way tools reach it, so a
    // renamed or dropped operation fails here. The checks are not fatal, so the info pointer is
    // tested again before use and an unknown name gives back an empty value.
    eng::Value call(std::string_view op) {
        const eng::OpInfo* info = manager().classInfo().findOp(op);
        EXPECT_NE(info, nullptr) << op;
        eng::Value result;
        std::string error;
        if (info) {
            EXPECT_TRUE(eng::callOp(*info, &manager(), {}, result, error)) << error;
        }
        return result;
    }
};

TEST_F(ManagerSlotTest, TheReleaseSlotIsTheManagersSaveFileNameKey) {
    manager().saveNameData = SaveNameList::RELEASE_SAVE;
    manager().save_file_name_key = "save_other";
    manager().CHECK_FOR_FILE_SAVEDNAME();
    EXPECT_EQ(gv().saveFileName, "save_other");
    EXPECT_EQ(SecurePrefs::GetOriginalSaveFilename(), "save_other");

    // Switching back shows that the key is read at each check and not kept from the first one. The
    // run record and SecurePrefs must agree on the name, or plain and secure values would end up
    // in different slots.
    manager().save_file_name_key = kReleaseSaveFileName;
    manager().CHECK_FOR_FILE_SAVEDNAME();
    EXPECT_EQ(gv().saveFileName, kReleaseSaveFileName);
    EXPECT_EQ(SecurePrefs::GetOriginalSaveFilename(), kReleaseSaveFileName);
}

TEST_F(ManagerSlotTest, CheckDebugReadsTheDepartureTimeByName) {
    const std::string slot = gv().saveFileName;
    eng::PrefsStore& store = rt.prefs();
    store.setInt(keyDepartureTimeDay(slot), 5);
    store.setInt(keyDepartureTimeMonth(slot), 11);
    store.setInt(keyDepartureTimeYear(slot), 2024);
    store.setInt(keyDepartureTimeHour(slot), 19);
    store.setInt(keyDepartureTimeMin(slot), 7);
    // The order is day, month, year, hour, minute, with a separator before the first as well, and
    // numbers are not padded: minute 7 reads "7" and not "07". The same text is returned and kept
    // in debugText.
    EXPECT_EQ(call("CheckDebug").toString(), " : 5 : 11 : 2024 : 19 : 7");
    EXPECT_EQ(manager().debugText, " : 5 : 11 : 2024 : 19 : 7");
}

TEST_F(ManagerSlotTest, TheSecondArrowTutorialIsASecureFlagThatHidesItsArrow) {
    // The arrow is made by the test and is found by its tag, so the tag has to be set before the
    // flag is saved.
    eng::SceneObject& arrow = rt.scene().createObject("arrow");
    arrow.setTag("arrowLiet2");
    const std::string key = keyTuroArrow2(gv().saveFileName);
    // A flag that was never stored reads as 0, so the tutorial still shows.
    EXPECT_EQ(call("getSaveArrowTuroUpgrade").i, 0);

    call("saveArrowTuroUpgrade");
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_EQ(call("getSaveArrowTuroUpgrade").i, 1);
    EXPECT_TRUE(rt.prefs().hasKey(key + "_encryption_check")) << "kept with its check, not plainly";

    // A value edited by hand in the save file does not verify.
    rt.prefs().setInt(key, 2);
    EXPECT_EQ(manager().getSaveArrowTuroUpgrade(), 0);
}

} // namespace
} // namespace relvano
