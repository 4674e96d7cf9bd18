// The popcorn game: opening it from the menu, the clock and the drops, the bursts of ducks and
// bonus items, collecting by swipe and press, the result with its double offer and claims, and
// what the close stores for the next game.
#include "ScreensFixture.h"

#include "core/GameFixture.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "journey/Station.h"
#include "persistence/StoredKeys.h"
#include "player/Upgrades.h"
#include "screens/ConvertionSurvGame.h"
#include "screens/Tutorials.h"
#include "services/RewardedAdCard.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace relvano {
namespace {

// Plays the popcorn game in the full scene: helpers open it with a given number of survivors, step
// frames until a condition holds and hold single pieces under the pointer. A game goes from
// SHOW_POPCORN_GAME through StartNow and the timed drops to the result, and ends with a claim or a
// close; several tests enter midway through USE_SKIP or by setting a counter. Frames run through
// step also note when clips first played, while frames and advance do not, so tests using those
// call clips.note themselves. The duck range rule is checked without a scene.
class PopcornGameTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        test::registerRecipeClips(rt);
        GameSceneTest::SetUp();
        toMainMenu();
    }
    ConvertionSurvGame& game() { return *ConvertionSurvGame::instance; }
    const Manager::PopCornGame& screens() { return manager().popCornGameScreen; }
    // Sets the saved total directly and asks for the game, which may refuse. The caller has to
    // check whether the screens came up.
    void open(int survivors) {
        manager().TOTAL_SURVIVOR = survivors;
        manager().SHOW_POPCORN_GAME();
        frames(1);
    }
    void step() {
        frames(1);
        // Noting after each frame also empties the played record, so a clip's stored time is that
        // of the frame in which it first sounded.
        clips.note(rt);
    }
    // Frames until the condition holds (at most the given game seconds); returns the time it took.
    template <class F> double until(F done, double most = 60.0) {
        // The condition is tested before a frame runs, so one that already holds costs no time.
        // Reaching the limit is not reported here: the caller's next check has to notice it.
        const double from = rt.time.time;
        while (!done() && rt.time.time - from < most)
            step();
        return rt.time.time - from;
    }
    void unlockBonusItems() {
        // Call this before open, since the quotas are set as the game opens and a locked item gets
        // 0.
        for (std::size_t i : {0u, 2u, 5u})
            Upgrades::instance->itemUpgrade[i].isLock = false;
    }
    // A duck or bonus item from the pool, held still at a world point.
    eng::SceneObject& pieceAt(const char* kind, eng::Vec2 at) {
        eng::SceneObject* o = ObjectPool::take(kind, at);
        EXPECT_NE(o, nullptr) << kind;
        frames(2); // its body is in the world
        auto* body = o->getComponent<eng::Rigidbody2D>();
        // A kinematic body is no longer pulled by gravity, but it still follows its velocity, so
        // that is zeroed as well. The position is set again because the piece may have moved
        // during the two frames.
        body->setBodyType(eng::BodyType::Kinematic);
        body->setVelocity({});
        o->transform().setPosition({at.x, at.y, 0.f});
        return *o;
    }
    // The canvas point over a world point, through the main camera.
    eng::Vec2 canvasAt(eng::Vec2 world) {
        // Pointer events use canvas units while the pieces sit at world points. Converting on each
        // call uses the camera as it stands at that moment.
        const eng::Camera* cam = eng::Camera::main(rt.scene());
        return cam->worldToScreen({world.x, world.y, 0.f}, eng::Input::kCanvasSize);
    }
    // Bonus items carry conv_sur_duck too, so this serves both kinds of piece.
    bool collected(eng::SceneObject& o) { return o.getComponent<conv_sur_duck>()->isGeted; }

    test::ClipClock clips;
};

TEST_F(PopcornGameTest, OpensOnlyWithSurvivorsAndRemembersThePointerHint) {
    const std::string key = keyTutorialArrowPop(kReleaseSaveFileName);
    // A negative total must be treated like an empty one.
    for (int none : {0, -4}) {
        open(none);
        EXPECT_TRUE(isShown(manager().warnNoSurvivor)) << none;
        EXPECT_FALSE(isShown(screens().UIScreen));
        EXPECT_FALSE(isShown(screens().GameScreen));
        EXPECT_FALSE(rt.prefs().hasKey(key)) << "nothing stored without survivors";
        // Hidden again so that the next pass sees its own warning and not this one.
        manager().hideWarnNoSurvivor();
    }
    // A run that is starting keeps it shut.
    gv().napindutNaUngStart = true;
    // The flag is set by hand and five survivors are enough, as the same call succeeds once the
    // flag is cleared; so the flag alone is what refuses here.
    open(5);
    EXPECT_FALSE(isShown(screens().UIScreen));
    gv().napindutNaUngStart = false;

    open(5);
    EXPECT_EQ(rt.prefs().getInt(key), 1);
    EXPECT_TRUE(isShown(screens().UIScreen));
    EXPECT_TRUE(isShown(screens().GameScreen));
    EXPECT_FALSE(isShown(gv().mainMenuScreen));
    EXPECT_FALSE(isShown(manager().mainMenuNotUISCreen));
    EXPECT_TRUE(isShown(game().buttonStart));
    EXPECT_EQ(textOf(game().survivorText), "5");
    EXPECT_EQ(textOf(game().counterDuck), "x0");
    manager().CLOSE_POPCORN_GAME();
    EXPECT_FALSE(isShown(screens().UIScreen));
    EXPECT_TRUE(isShown(gv().mainMenuScreen));
}

TEST_F(PopcornGameTest, TheFirstGameAfterTheFirstGameOverGetsSurvivorsOnTheHouse) {
    struct Case {
        int gameOvers;
        int saved;
        int dropping;
    };
    // After one game over, 5 becomes 12 and 9 becomes 16, which is 7 extra; 10, 15 and 19 get 2
    // extra and 25 gets none. The extra depends on the saved number, so 9 ends up with more than
    // 10 does. After two game overs, 5 stays 5.
    const Case cases[] = {{1, 5, 12},  {1, 9, 16},  {1, 10, 12}, {1, 15, 17},
                          {1, 19, 21}, {1, 25, 25}, {2, 5, 5}};
    for (const Case& c : cases) {
        GameVars::gameOverCount = c.gameOvers;
        manager().isFirstTry = "yes";
        // There may be no game object before the first open, and game() would then dereference
        // null.
        if (ConvertionSurvGame::instance) game().survivorCount = 0; // no leftover from an earlier game
        open(c.saved);
        EXPECT_EQ(game().survivorCount, c.dropping) << c.gameOvers << " game overs, " << c.saved << " saved";
        // None of these counts is above 35, so the clock keeps its shorter length.
        EXPECT_EQ(game().sec, 15);
        manager().CLOSE_POPCORN_GAME();
        frames(1);
    }
    manager().isFirstTry = "no";
    game().survivorCount = 0;
    GameVars::gameOverCount = 1;
    // The same game over count and savings gave 12 in the first row, so the first-try flag alone
    // makes the difference.
    open(5);
    EXPECT_EQ(game().survivorCount, 5) << "only on the first launch";
}

TEST_F(PopcornGameTest, AHundredSurvivorsDropFortyFiveOnTheClockThenTheResult) {
    open(100);
    // Two seconds would hold several drops at 0.23 s each, so a count of 0 means the drops wait
    // for StartNow.
    advance(2.0);
    EXPECT_EQ(game().genTaoCnt, 0) << "nothing drops before the start";
    EXPECT_EQ(game().sec, 15);
    game().StartNow();
    EXPECT_TRUE(isShown(game().tutorial));
    EXPECT_FALSE(isShown(game().skipButton));
    EXPECT_EQ(textOf(game().timeText), "TIME LEFT 15");
    const double start = rt.time.time;
    // The first drop comes a full interval after StartNow and not at once; the second follows at
    // the same distance.
    until([&] { return game().genTaoCnt == 1; });
    EXPECT_NEAR(rt.time.time - start, 0.23, 0.02);
    EXPECT_TRUE(game().starting);
    const double firstDrop = rt.time.time;
    until([&] { return game().genTaoCnt == 2; });
    EXPECT_NEAR(rt.time.time - firstDrop, 0.23, 0.02);
    // The clock starts with the first drop: its first tick comes a second after it.
    until([&] { return game().sec == 14; });
    EXPECT_NEAR(rt.time.time - firstDrop, 1.0, 0.02);

    until([&] { return isShown(game().timesUp); });
    EXPECT_NEAR(rt.time.time - firstDrop, 16.0, 0.05) << "15 ticks, then the one that finds 0";
    EXPECT_EQ(game().sec, 0);
    EXPECT_TRUE(isShown(game().skipButton)) << "up since 3 s after the start";
    EXPECT_GE(clips.at("soundBuzzer"), 0.0);
    EXPECT_EQ(textOf(game().timeText), "");
    EXPECT_EQ(game().genTaoCnt, 45);
    // The 45 dropped and the 55 still waiting add up to the 100 brought in, so no survivor is lost
    // or counted twice.
    EXPECT_EQ(game().survivorCount, 55);
    EXPECT_EQ(textOf(game().survivorText), "55");

    // Once nothing falls any more, the result follows 1.23 s after the check that saw it.
    until([&] { return game().isInvoking("showDoneNaScreen"); });
    EXPECT_EQ(rt.scene().countWithTag("conv_sur"), 0);
    // The wait above ended on the frame where the delayed call became pending, so this is the
    // moment of the check that found nothing falling.
    const double seen = rt.time.time;
    until([&] { return game().resultShowing(); });
    EXPECT_NEAR(rt.time.time - seen, 1.23, 0.02);
    EXPECT_GE(clips.at("clap"), seen);
    EXPECT_FALSE(game().canCloseDoneNa);
    const double shown = rt.time.time;
    // The result cannot be closed at first; tests that claim must wait out these 1.33 s.
    until([&] { return game().canCloseDoneNa; });
    EXPECT_NEAR(rt.time.time - shown, 1.33, 0.02);
    EXPECT_TRUE(isShown(game().finishScreenDucks)) << "no bonus item collected";
    EXPECT_FALSE(isShown(game().skipButton));
    EXPECT_EQ(textOf(game().doneNaDuckText), std::to_string(game().ducksNum));
    EXPECT_EQ(game().genTaoCnt, 45) << "not a survivor more";
}

TEST_F(PopcornGameTest, DoubleOnceThenTheClaimPaysStoresAndSetsUpTheNextGame) {
    open(100);
    game().StartNow();
    until([&] { return game().genTaoCnt == 3; });
    game().USE_SKIP();
    // USE_SKIP shows the result at once, and 1.5 s is enough to pass the 1.33 s during which it
    // cannot be closed.
    advance(1.5);
    ASSERT_TRUE(game().canCloseDoneNa);
    const int won = game().ducksNum;
    // With 0 ducks won, doubling would change nothing and the checks below would prove nothing.
    ASSERT_GT(won, 0);
    game().MultiplyTwoDucksSuccess();
    // The second call must have no effect, or the total would be four times what was won.
    game().MultiplyTwoDucksSuccess();
    EXPECT_EQ(game().ducksNum, 2 * won) << "the offer is used up";
    EXPECT_TRUE(isShown(game().buttonGreyDuckTimes2));
    EXPECT_TRUE(isShown(game().buttonGreyDuckTimesOther));
    EXPECT_EQ(textOf(game().doneNaDuckText), std::to_string(2 * won));

    // A player with few ducks who has not finished the tutorials gets the gift on top.
    manager().TOTAL_DUCK = 40;
    Tutorials::instance->allTutorialIsFinished = false;
    game().ClaimDucksOnly();
    // The first claim closes the result, so a repeated press finds nothing to pay. With 45 won,
    // for example, the total is 40 + 90 + 150 = 280 and stays there.
    game().ClaimDucksOnly();
    // The claims ran outside step, so their sounds are noted here before they are looked up.
    clips.note(rt);
    EXPECT_EQ(manager().TOTAL_DUCK, 40 + 2 * won + 150) << "paid once";
    EXPECT_EQ(rt.prefs().getInt(keySaveTotalDucks(kReleaseSaveFileName)), manager().TOTAL_DUCK);
    // Three of the 100 had dropped before the skip. The 97 that had not are kept for the next
    // game.
    EXPECT_EQ(manager().TOTAL_SURVIVOR, 97);
    EXPECT_EQ(rt.prefs().getInt(keySaveTotalSurvivor(kReleaseSaveFileName)), 97);
    for (const char* tag : {"duck_convSur", "conv_sur", "bonus_pop"})
        EXPECT_EQ(rt.scene().countWithTag(tag), 0) << tag;
    EXPECT_FALSE(isShown(screens().UIScreen));
    EXPECT_TRUE(isShown(manager().mainMenuNotUISCreen));
    EXPECT_GE(clips.at("soundBuyShopCoins"), 0.0);

    // 97 waiting, above 35: the next game has the longer clock; more than 150 ducks, no gift.
    open(97);
    EXPECT_EQ(game().sec, 20);
    game().StartNow();
    until([&] { return game().genTaoCnt == 1; });
    game().USE_SKIP();
    advance(1.5);
    const int before = manager().TOTAL_DUCK;
    const int ducks = game().ducksNum;
    // The other way to claim pays the ducks too, here without doubling.
    game().ClaimItemsSuccessful();
    EXPECT_EQ(manager().TOTAL_DUCK, before + ducks);
}

TEST_F(PopcornGameTest, SkipPaysFifteenAFallingSurvivorAndBringsOneResultAtOnce) {
    open(30);
    game().StartNow();
    until([&] { return game().genTaoCnt == 2; });
    // Counted just before the skip and not assumed to be 2, since a dropped survivor may already
    // have burst.
    const int falling = rt.scene().countWithTag("conv_sur");
    ASSERT_GT(falling, 0);
    const int before = game().ducksNum;
    game().USE_SKIP();
    EXPECT_TRUE(game().resultShowing());
    // Two still falling would add 30, for example.
    EXPECT_EQ(game().ducksNum, before + 15 * falling);
    EXPECT_EQ(rt.scene().countWithTag("conv_sur"), 0);
    // The clock was stopped: waiting on the result never brings the banner or a second result.
    clips.note(rt);
    // The note just taken emptied the engine's record, and this drops the stored times. A result
    // of -1 from at() then means the clip did not sound during the wait.
    clips.forget();
    // Longer than the 16 s that the clock needs to bring the banner with 30 survivors, so a clock
    // left running would show.
    advance(25.0);
    clips.note(rt);
    EXPECT_FALSE(isShown(game().timesUp));
    EXPECT_LT(clips.at("clap"), 0.0);
    EXPECT_LT(clips.at("soundBuzzer"), 0.0);
}

TEST(PopcornRules, DuckRangeByBestAndCurrentStation) {
    struct Case {
        int best, station;
        bool firstTry, mask;
        int lo, hi;
    };
    // Some rows differ in a single input to isolate its effect. Best 6 gives 4 to 5 with the mask
    // and 10 to 13 without it; on a first try with best 5, station 2 gives 9 to 10 but station 3
    // only 4 to 5. The range does not climb steadily with the best station: best 2 gives 7 to 8,
    // best 5 gives 4 to 5.
    const Case cases[] = {
        {0, 0, false, true, 6, 7},    {2, 0, false, true, 7, 8},    {3, 0, false, true, 6, 7},
        {4, 0, false, true, 5, 6},    {5, 0, false, true, 4, 5},    {5, 2, true, true, 9, 10},
        {5, 3, true, true, 4, 5},     {6, 0, false, true, 4, 5},    {6, 0, false, false, 10, 13},
        {7, 0, false, true, 9, 10},   {8, 0, true, true, 9, 10},    {9, 0, false, true, 11, 12},
        {10, 0, false, true, 11, 12}, {11, 0, false, true, 13, 16}, {12, 0, false, true, 15, 18},
        {13, 0, false, true, 15, 18}, {14, 0, false, true, 15, 20}, {20, 6, false, true, 11, 12},
        {6, 6, false, false, 10, 13},
    };
    for (const Case& c : cases) {
        const conv_surv::DuckRange r = conv_surv::duckRange(c.best, c.station, c.firstTry, c.mask);
        EXPECT_EQ(r.lo, c.lo) << "best " << c.best << " station " << c.station;
        EXPECT_EQ(r.hi, c.hi) << "best " << c.best << " station " << c.station;
    }
}

TEST_F(PopcornGameTest, ABurstGivesLoPlusOneToHiPlusOneDucks) {
    open(10);
    // For best 14 at station 0 the range is 15 to 20. The burst adds one to each end, which gives
    // the 16 and 21 checked below.
    gv().overAllBestStation = 14;
    Station::instance->CURRENT_STATION_NUM = 0;
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the draws repeatable while still differing from one pass to the next.
        rt.seed(seed);
        eng::SceneObject* s = ObjectPool::take("conv_surv", {0.f, 0.f});
        ASSERT_NE(s, nullptr);
        // Taken before the burst, so ducks already out do not count towards it.
        const int before = rt.scene().countWithTag("duck_convSur");
        s->getComponent<conv_surv>()->poolMe();
        const int ducks = rt.scene().countWithTag("duck_convSur") - before;
        EXPECT_GE(ducks, 16);
        EXPECT_LE(ducks, 21);
        seen.insert(ducks);
        EXPECT_FALSE(s->activeSelf()) << "the survivor goes back to the pool";
        // Each pass gets a freshly opened game, so the ducks of 40 bursts do not pile up and drain
        // the pool.
        game().closeDoneNaScreen();
        open(10);
    }
    // Six counts are possible, 16 to 21. Seeing three of them tells a random draw from a fixed
    // number.
    EXPECT_GE(seen.size(), 3u) << "the count varies with the draws";
}

TEST_F(PopcornGameTest, ACollectedDuckIsWorthTheLevelBonus) {
    struct Case {
        int best, station;
        int least, most;
    };
    // Below 6 both level draws pass (3 + 3 + 3); from 14 all three do (3 + 3 + 3 + 3); at station
    // 7 the +3 and +7 come on top of 3 and up to two passing draws of three.
    const Case cases[] = {{3, 0, 9, 9}, {5, 2, 9, 9}, {14, 0, 12, 12}, {20, 3, 12, 12}, {3, 7, 13, 19}};
    open(10);
    for (const Case& c : cases) {
        gv().overAllBestStation = c.best;
        Station::instance->CURRENT_STATION_NUM = c.station;
        // Repeated because the draws may differ between presses; in the rows with equal bounds
        // each press must give the same worth.
        for (int i = 0; i < 5; ++i) {
            eng::SceneObject& duck = pieceAt("duckConvSur", {0.f, 0.f});
            const int before = game().ducksNum;
            duck.getComponent<conv_sur_duck>()->press();
            const int worth = game().ducksNum - before;
            EXPECT_GE(worth, c.least) << "best " << c.best << " station " << c.station;
            EXPECT_LE(worth, c.most) << "best " << c.best << " station " << c.station;
            // Draws add in steps of 3, so at station 7 a duck may be worth 13, 16 or 19, but not
            // 14.
            EXPECT_EQ((worth - c.least) % 3, 0);
            // Given back at once so that 25 presses do not use up the pool.
            ObjectPool::giveBack(duck);
        }
    }
    EXPECT_EQ(textOf(game().counterDuck), "x" + std::to_string(game().ducksNum));
}

TEST_F(PopcornGameTest, BonusQuotasFollowTheBestStationAndLockedItemsNeverPop) {
    // Locked (a fresh save): every quota 0, with the log line.
    eng::Log::clear();
    open(5);
    EXPECT_EQ(game().howManyBonusInjection + game().howManyBonusHealthB + game().howManyBonusMedic, 0);
    EXPECT_TRUE(eng::Log::contains("BONUS_INJ:0   bonusHealthB:0   bonusMed:0"));
    struct Case {
        int kind, best;
        std::set<int> values;
    };
    const Case cases[] = {
        {0, 0, {1, 2, 3}},     {0, 6, {1, 2, 3}},    {0, 11, {1, 2, 3, 4}},    {1, 3, {1, 2, 3, 4}},
        {1, 6, {1, 2}},        {1, 8, {2, 3, 4}},    {1, 11, {2, 3, 4, 5, 7}}, {1, 14, {2, 3, 4, 5, 6, 7}},
        {2, 0, {1, 2, 3}},     {2, 6, {1, 2, 3, 4}}, {2, 9, {2, 3}},           {2, 12, {2, 3, 4, 5, 6}},
        {2, 14, {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        std::set<int> drawn;
        // The sets are compared for equality, so each listed value must turn up and no other may:
        // the 6 missing for kind 1 at best 11 is part of the rule. 400 draws make it very unlikely
        // that a possible value is missed. The items are still locked here, so drawQuota itself
        // ignores the lock.
        for (int i = 0; i < 400; ++i)
            drawn.insert(ConvertionSurvGame::drawQuota(c.kind, c.best));
        EXPECT_EQ(drawn, c.values) << "kind " << c.kind << " best " << c.best;
    }
    unlockBonusItems();
    gv().overAllBestStation = 14;
    // Quotas belong to one opening, so the game is closed and opened again for the unlocked items
    // and the new best station to count.
    manager().CLOSE_POPCORN_GAME();
    eng::Log::clear();
    open(5);
    // With best 14, kind 1 draws at least 2 and kind 2 at least 3, which gives these two floors.
    // The injection quota is checked only through the log line.
    EXPECT_GE(game().howManyBonusHealthB, 2);
    EXPECT_GE(game().howManyBonusMedic, 3);
    EXPECT_TRUE(eng::Log::contains("BONUS_INJ:" + std::to_string(game().howManyBonusInjection) +
                                   "   bonusHealthB:" + std::to_string(game().howManyBonusHealthB) +
                                   "   bonusMed:" + std::to_string(game().howManyBonusMedic)));
}

TEST_F(PopcornGameTest, ASwipeTakesDucksOnlyAndNothingIsCollectedOnceTimeIsUp) {
    unlockBonusItems();
    open(10);
    game().StartNow();
    eng::SceneObject& duck = pieceAt("duckConvSur", {-3.f, -1.f});
    eng::SceneObject& kit = pieceAt("medicKit_pop", {3.f, -1.f});
    // Across both, left to right, without pressing.
    for (float x = -4.f; x <= 4.f; x += 0.25f) {
        // Steps of 0.25 from -4 to 4 make 33 moves, one per frame, so the pointer passes over both
        // pieces and does not jump past them.
        const eng::Vec2 p = canvasAt({x, -1.f});
        rt.input.queuePointerMove(p);
        step();
    }
    // Collected, it flew up and out of the picture, back to the pool.
    EXPECT_FALSE(duck.activeSelf());
    // On a fresh save a duck is worth 3 + 3 + 3, so 9 means exactly one was collected.
    EXPECT_EQ(game().ducksNum, 9);
    EXPECT_GE(clips.at("soundBadge"), 0.0);
    EXPECT_FALSE(collected(kit)) << "a bonus item needs a press";
    EXPECT_EQ(game().bonus_medicKit, 0);
    // A press on it, from the canvas point over it.
    rt.input.queuePointerDown(canvasAt({3.f, -1.f}));
    // A queued pointer event takes effect in the frame that reads it, so press and release each
    // get a step.
    step();
    rt.input.queuePointerUp();
    step();
    EXPECT_TRUE(collected(kit));
    EXPECT_EQ(game().bonus_medicKit, 1);
    EXPECT_GE(clips.at("soundBonus"), 0.0);

    // A collected piece rises at 33 units a second and goes back to the pool above y 7.
    eng::SceneObject& riser = pieceAt("duckConvSur", {0.f, -3.f});
    riser.getComponent<conv_sur_duck>()->press();
    const float y0 = riser.transform().position().y;
    const double t0 = rt.time.time;
    // From y -3 to 7 is 10 units, about 0.3 s at this speed: six frames catch the duck still
    // rising, and thirty more find it gone.
    frames(6);
    EXPECT_NEAR(riser.transform().position().y - y0, 33.0 * (rt.time.time - t0), 0.01);
    frames(30);
    EXPECT_FALSE(riser.activeSelf());

    // Time up: neither a swipe nor a press collects.
    game().sec = 0;
    eng::SceneObject& late = pieceAt("duckConvSur", {0.f, 1.f});
    rt.input.queuePointerMove(canvasAt({-0.3f, 1.f}));
    step();
    rt.input.queuePointerMove(canvasAt({0.3f, 1.f}));
    step();
    rt.input.queuePointerDown(canvasAt({0.f, 1.f}));
    step();
    EXPECT_FALSE(collected(late));
    eng::SceneObject& lateKit = pieceAt("injection_pop", {2.f, 1.f});
    // Called straight on the component, which shows that the time check covers the press itself
    // and not just the pointer's route to it.
    lateKit.getComponent<conv_sur_duck>()->press();
    EXPECT_EQ(game().bonus_injection, 0);
}

TEST_F(PopcornGameTest, TheDoubleOfferNeedsTheConnectionAndTheResult) {
    // No result: the double and the claims do nothing.
    open(10);
    // A non-zero count makes a wrong doubling (24) or a wrong payment (a total above 0) visible.
    game().ducksNum = 12;
    game().MultiplyTwoDucksSuccess();
    game().ClaimDucksOnly();
    game().ClaimItemsSuccessful();
    game().DucksTimesTwo();
    EXPECT_EQ(game().ducksNum, 12);
    EXPECT_EQ(manager().TOTAL_DUCK, 0);
    EXPECT_FALSE(isShown(manager().noInternetScreen));

    game().USE_SKIP();
    // Offline: the notice, and no advert asked for.
    struct Offline final : eng::Platform {
        bool isNetworkReachable() const override { return false; }
    };
    // The runtime takes ownership of the new platform, and the later call replaces it in the same
    // way.
    rt.setPlatform(std::make_unique<Offline>());
    eng::Log::clear();
    game().DucksTimesTwo();
    EXPECT_TRUE(isShown(manager().noInternetScreen));
    EXPECT_FALSE(RewardedAdCard::instance->isShowing);
    // Hidden so that the notice checked after ClaimItems is the one ClaimItems raised.
    manager().hideNoInternet();
    game().ClaimItems();
    EXPECT_TRUE(isShown(manager().noInternetScreen));
    manager().hideNoInternet();
    // Online: the rewarded advert (loaded since the launch) comes up.
    struct Online final : eng::Platform {
        bool isNetworkReachable() const override { return true; }
    };
    rt.setPlatform(std::make_unique<Online>());
    // This call brings up the advert. The doubling itself is in MultiplyTwoDucksSuccess, which
    // other tests call directly.
    game().DucksTimesTwo();
    EXPECT_FALSE(isShown(manager().noInternetScreen));
    EXPECT_TRUE(RewardedAdCard::instance->isShowing);
}

TEST_F(PopcornGameTest, EmptyPoolsGiveFewerPiecesAndUnknownBonusesCountNothing) {
    unlockBonusItems();
    open(10);
    // Quotas well above 0 let the burst ask for bonus items, so their empty pools are tried along
    // with the ducks' pool.
    game().howManyBonusMedic = game().howManyBonusHealthB = game().howManyBonusInjection = 7;
    // Every duck and bonus item out already.
    std::vector<eng::SceneObject*> out;
    // take returns null once a kind has run out, which ends the inner loop. The survivors have
    // their own pool, so one can still be taken below.
    for (const char* kind : {"duckConvSur", "medicKit_pop", "healthBag_pop", "injection_pop"})
        while (eng::SceneObject* o = ObjectPool::take(kind, {0.f, -20.f}))
            out.push_back(o);
    eng::SceneObject* s = ObjectPool::take("conv_surv", {0.f, 0.f});
    ASSERT_NE(s, nullptr);
    const int ducks = rt.scene().countWithTag("duck_convSur");
    // The burst gets null for each piece it asks for and has to carry on without it.
    s->getComponent<conv_surv>()->poolMe();
    EXPECT_EQ(rt.scene().countWithTag("duck_convSur"), ducks);
    frames(2);
    // A bonus piece by another name counts for no kind.
    eng::SceneObject& odd = rt.scene().createObject("mysteryBox_pop");
    // The kind is told by the object's name, so a piece marked as a bonus whose name fits none of
    // the three counters must leave them at 0.
    odd.addComponent<conv_sur_duck>().isBonusItem = true;
    odd.getComponent<conv_sur_duck>()->press();
    EXPECT_EQ(game().bonus_injection + game().bonus_healthBag + game().bonus_medicKit, 0);
}

} // namespace
} // namespace relvano
