/*
 * Pins down the rules that size enemy waves, phone bursts and duck rows, and the delay before the
 * passengers settle, by calling the rule functions directly with hand-built inputs. Tables hold
 * the expected numbers and parameterised tests run them row by row. Where a rule draws at random,
 * a test repeats it many times, checks that no result leaves its range and that both ends turn up.
 * The callbacks handed in stand for the game: one answers the extra count, the other counts picks.
 * The fixture seeds the generator before a test, so the samples repeat from run to run.
 */
#include "core/SpawnRules.h"

#include "GameFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>

namespace relvano {
namespace {

class SpawnRulesTest : public ::testing::Test, public test::Headless {
protected:
    // googletest builds a new fixture for each test, so the seed is set again every time and a
    // test's draws do not depend on which tests ran before it.
    void SetUp() override { rt.random.setSeed(20240611); }
};

// A settled player: best station 3, many runs behind them, no softening.
WaveConditions veteran(int meters) {
    // Five game overs and best station 3 both lie outside the softening for new players, so a case
    // built on this sees the plain distance rules. Stage 3 has a crowd cap for novices, which best
    // station 3 escapes: ten aboard at 60 meters still let a wave in.
    WaveConditions w;
    w.meters = meters;
    w.bestStation = 3;
    w.gameOverCount = 5;
    w.completedRuns = 5;
    w.stage = 3;
    return w;
}

// Three completed runs keep the separate cap for players without one out of play, which leaves the
// parameters to decide whether and how a wave is softened.
WaveConditions newcomer(int meters, int stage, int gameOverCount, int fireLevel) {
    WaveConditions w;
    w.meters = meters;
    w.bestStation = 0;
    w.stage = stage;
    w.gameOverCount = gameOverCount;
    w.completedRuns = 3;
    w.firstGunFireLevel = fireLevel;
    return w;
}

// Takes the conditions by value, changes that copy and hands it back, so a table row can alter a
// field inside a single expression.
template <class F> WaveConditions with(WaveConditions w, F&& change) {
    change(w);
    return w;
}

// Rows for a wave that stays away stop after comes; their sizes keep the zero defaults and are not
// looked at.
struct WaveCase {
    std::string name;
    WaveConditions w;
    int xp;               // what every addXP() answers
    bool comes;           // whether the wave comes at all
    int aLo = 0, aHi = 0; // the bound lies in [aLo, aHi], both ends reached over many waves
    // Expected extra count: the drawn xp after the conditions have had their say. The pipeBomb row
    // draws 2 and expects 2 + 5 = 7, while newcomerStage0 draws 3 and expects 0.
    int c = 0;
};

class WaveSizing : public SpawnRulesTest, public ::testing::WithParamInterface<WaveCase> {};

// Plans the same wave 300 times and gathers the bounds. The asserts in the loop keep each plan
// inside the range; the two checks after it show that the range is not too wide, as for the
// sniper, where 18 and 21 must both turn up.
TEST_P(WaveSizing, BoundAndExtraCount) {
    const WaveCase& k = GetParam();
    std::set<int> bounds;
    for (int i = 0; i < 300; ++i) {
        const std::optional<WaveSize> s = planWave(k.w, [&] { return k.xp; });
        ASSERT_EQ(s.has_value(), k.comes);
        // The assert above has matched has_value() to comes, so arriving here without a size means
        // the row expects no wave. Returning now avoids reading an empty s and failing the end
        // checks on an empty set.
        if (!s) return;
        ASSERT_GE(s->a, k.aLo);
        ASSERT_LE(s->a, k.aHi);
        ASSERT_EQ(s->c, k.c);
        bounds.insert(s->a);
    }
    EXPECT_TRUE(bounds.count(k.aLo));
    EXPECT_TRUE(bounds.count(k.aHi));
}

// Sets the tagged and the living enemies to the same number, so a crowd rule sees the same crowd
// whichever counter it reads.
const auto tagged = [](int n) { return [n](WaveConditions& w) { w.taggedEnemies = w.livingEnemies = n; }; };

INSTANTIATE_TEST_SUITE_P(
    Table, WaveSizing,
    ::testing::Values(
        // Below 8 meters a wave only comes into an empty car.
        WaveCase{"first8EmptyCar", veteran(0), 0, true, 3, 3, 0},
        WaveCase{"first8EmptyCarWithExtra", veteran(7), 2, true, 3, 3, 2},
        WaveCase{"first8OneZombieAboard", with(veteran(7), tagged(1)), 0, false},
        // 8 to 59: at most three aboard; bound 3 below 24, 1 from 24 to 44, then the 45 rule.
        WaveCase{"band8ThreeAboard", with(veteran(8), tagged(3)), 0, true, 3, 3, 0},
        WaveCase{"band8FourAboard", with(veteran(8), tagged(4)), 0, false},
        WaveCase{"band23", veteran(23), 0, true, 3, 3, 0}, WaveCase{"band24", veteran(24), 1, true, 1, 1, 1},
        WaveCase{"band44", veteran(44), 0, true, 1, 1, 0}, WaveCase{"band45", veteran(45), 0, true, 4, 4, 0},
        WaveCase{"band59FourAboard", with(veteran(59), tagged(4)), 0, false},
        WaveCase{"from60AnyCrowd", with(veteran(60), tagged(10)), 0, true, 4, 4, 0},
        // 45 / 120 / 330 by best station.
        WaveCase{"m45Best1", with(veteran(100), [](WaveConditions& w) { w.bestStation = 1; }), 0, true, 4, 4,
                 0},
        WaveCase{"m45Best2", with(veteran(100), [](WaveConditions& w) { w.bestStation = 2; }), 0, true, 3, 4,
                 0},
        WaveCase{"m45Best3", veteran(119), 0, true, 4, 4, 0},
        WaveCase{"m120Best2", with(veteran(120), [](WaveConditions& w) { w.bestStation = 2; }), 0, true, 5, 5,
                 0},
        WaveCase{"m120Best3", veteran(329), 0, true, 6, 6, 0},
        WaveCase{"m330Best2", with(veteran(330), [](WaveConditions& w) { w.bestStation = 2; }), 0, true, 10,
                 10, 0},
        WaveCase{"m330Best3", veteran(330), 0, true, 10, 12, 0},
        // The son's call adds by stage.
        WaveCase{"callStage2",
                 with(veteran(200),
                      [](WaveConditions& w) {
                          w.sonIsCalling = true;
                          // With the draw at 1, the expected 2 means that the call adds one at
                          // stage 2.
                          w.stage = 2;
                      }),
                 1, true, 6, 6, 2},
        WaveCase{"callStage7",
                 with(veteran(200),
                      [](WaveConditions& w) {
                          w.sonIsCalling = true;
                          // The draw answers 0 here, so the whole extra count of 2 comes from the
                          // call; the bound stays at 6.
                          w.stage = 7;
                      }),
                 0, true, 6, 6, 2},
        WaveCase{"callStage10",
                 with(veteran(200),
                      [](WaveConditions& w) {
                          w.sonIsCalling = true;
                          // On the same draw of 0, stage 10 adds five and stage 12 adds seven, so
                          // the amount still rises past stage 10.
                          w.stage = 10;
                      }),
                 0, true, 6, 6, 5},
        WaveCase{"callStage12",
                 with(veteran(200),
                      [](WaveConditions& w) {
                          w.sonIsCalling = true;
                          w.stage = 12;
                      }),
                 0, true, 6, 6, 7},
        // New players: bound 1 and no extra at stage 0, no extra at stage 1, bound 2 early while
        // the first gun is weak.
        WaveCase{"newcomerStage0", newcomer(100, 0, 1, 1), 3, true, 1, 1, 0},
        WaveCase{"newcomerStage0EarlyWeakGun", newcomer(76, 0, 0, 2), 3, true, 2, 2, 0},
        WaveCase{"newcomerStage0EarlyStrongGun", newcomer(76, 0, 0, 3), 3, true, 1, 1, 0},
        WaveCase{"newcomerStage1", newcomer(200, 1, 1, 1), 3, true, 5, 5, 0},
        WaveCase{"newcomerStage2KeepsExtra", newcomer(200, 2, 1, 1), 3, true, 5, 5, 3},
        WaveCase{"thirdGameOverEarlyWeakGun", newcomer(30, 0, 2, 1), 3, true, 2, 2, 3},
        WaveCase{"fourthGameOverNoSoftening", newcomer(30, 0, 3, 1), 3, true, 1, 1, 3},
        WaveCase{"bestTwoNoSoftening",
                 with(newcomer(100, 0, 0, 1), [](WaveConditions& w) { w.bestStation = 2; }), 3, true, 3, 4,
                 3},
        // The sniper and the minigun draw crowds.
        WaveCase{"sniper", with(veteran(200), [](WaveConditions& w) { w.isSniper = true; }), 0, true, 18, 21,
                 0},
        WaveCase{"minigun", with(veteran(200), [](WaveConditions& w) { w.isMinigun = true; }), 0, true, 31,
                 36, 0},
        // The pipe bomb lures five more.
        WaveCase{"pipeBomb", with(veteran(200), [](WaveConditions& w) { w.pipeBombIsOn = true; }), 2, true, 6,
                 6, 7}),
    [](const ::testing::TestParamInfo<WaveCase>& i) { return i.param.name; });

// The cap depends on more than the stage: at stage 2 a novice with best station 1 gets 8, and a
// player with best station 3 who awaits the call gets 7.
struct CapCase {
    std::string name;
    int best, stage, completedRuns;
    bool sonWillCall;
    int lastAllowed; // most living zombies at which the wave still comes
};

class LivingCaps : public SpawnRulesTest, public ::testing::WithParamInterface<CapCase> {};

// Probes both sides of the limit, so an error of one in either direction fails. At 200 meters the
// crowd limits of the first 60 meters no longer apply, which leaves the cap as the reason for a
// refusal.
TEST_P(LivingCaps, WaveStopsAboveTheCap) {
    const CapCase& k = GetParam();
    WaveConditions w = veteran(200);
    w.bestStation = k.best;
    w.stage = k.stage;
    // The row noCompletedRun_stage0 rests on this line: veteran() sets five completed runs, and
    // with those the same stage and best station accept 30 aboard.
    w.completedRuns = k.completedRuns;
    w.sonWillCall = k.sonWillCall;
    const auto xp = [] { return 0; };
    w.taggedEnemies = w.livingEnemies = k.lastAllowed;
    EXPECT_TRUE(planWave(w, xp).has_value());
    w.taggedEnemies = w.livingEnemies = k.lastAllowed + 1;
    EXPECT_FALSE(planWave(w, xp).has_value());
}

INSTANTIATE_TEST_SUITE_P(Table, LivingCaps,
                         ::testing::Values(CapCase{"novice_stage2", 1, 2, 5, false, 8},
                                           CapCase{"novice_stage3", 1, 3, 5, false, 9},
                                           CapCase{"novice_stage4", 0, 4, 5, false, 11},
                                           CapCase{"phoneCountdown_stage0", 4, 0, 5, true, 7},
                                           CapCase{"phoneCountdown_stage2", 3, 2, 5, true, 7},
                                           CapCase{"phoneCountdown_stage3", 4, 3, 5, true, 9},
                                           CapCase{"noCompletedRun_stage0", 5, 0, 0, false, 2}),
                         [](const ::testing::TestParamInfo<CapCase>& i) { return i.param.name; });

// Thirty aboard is far above 11, the largest cap in the table, so a cap that leaked into these
// stages would refuse the wave.
TEST_F(SpawnRulesTest, NoCapBeyondTheirStagesAndStations) {
    WaveConditions w = veteran(200);
    w.taggedEnemies = w.livingEnemies = 30;
    const auto xp = [] { return 0; };
    for (int stage : {0, 1, 5, 9}) {
        w.stage = stage;
        w.bestStation = stage == 0 ? 5 : 1; // novice caps are for stages 2 to 4 only
        EXPECT_TRUE(planWave(w, xp).has_value()) << "stage " << stage;
    }
    w.stage = 1;
    w.bestStation = 5;
    w.sonWillCall = true; // past best station 4 the phone countdown caps nothing
    EXPECT_TRUE(planWave(w, xp).has_value());
}

TEST_F(SpawnRulesTest, ExtraCountIsDrawnOncePerWave) {
    int draws = 0;
    // The callback answers its own running count, so a second draw would show up in draws. The
    // planned wave itself is not looked at.
    planWave(veteran(200), [&] { return ++draws; });
    EXPECT_EQ(draws, 1);
}

// For a = 1 and c = 4 the least is 1 + 1 = 2 and the most is max(1, 5) = 5. For a = 5 and c = 5
// both come to 6, so the count is fixed.
struct DrawCase {
    int a, c;
    int least, most; // min(a, c) + 1 and max(a, c + 1)
};

class WaveDraws : public SpawnRulesTest, public ::testing::WithParamInterface<DrawCase> {};

// Counts the picks on its own and compares them with the returned number, so a return value that
// drifts from the calls made is caught. The 5000 rounds give both ends room to occur: {10, 2} has
// to reach 3 as well as 10.
TEST_P(WaveDraws, PicksBetweenTheMinimumAndTheMaximum) {
    const DrawCase& k = GetParam();
    std::set<int> counts;
    for (int i = 0; i < 5000; ++i) {
        int picks = 0;
        const int returned = drawWave({k.a, k.c}, [&] { ++picks; });
        ASSERT_EQ(returned, picks);
        ASSERT_GE(picks, k.least);
        ASSERT_LE(picks, k.most);
        counts.insert(picks);
    }
    EXPECT_TRUE(counts.count(k.least));
    EXPECT_TRUE(counts.count(k.most));
}

INSTANTIATE_TEST_SUITE_P(Table, WaveDraws,
                         ::testing::Values(DrawCase{3, 0, 1, 3}, DrawCase{1, 0, 1, 1}, DrawCase{1, 1, 2, 2},
                                           DrawCase{10, 2, 3, 10}, DrawCase{1, 4, 2, 5}, DrawCase{5, 5, 6, 6},
                                           DrawCase{2, 2, 3, 3}, DrawCase{4, 1, 2, 4}));

// The constant xp shifts the whole range: 0 gives 1 to 3 picks and 2 gives 3 to 5. The set must
// equal those three counts, so the middle one has to occur too.
TEST_F(SpawnRulesTest, PhoneBurstPicksUpToAFreshBoundEachPass) {
    for (int xp : {0, 2}) {
        std::set<int> counts;
        for (int i = 0; i < 3000; ++i) {
            int picks = 0;
            phoneBurst([&] { return xp; }, [&] { ++picks; });
            ASSERT_GE(picks, xp + 1);
            ASSERT_LE(picks, xp + 3);
            counts.insert(picks);
        }
        EXPECT_EQ(counts, (std::set<int>{xp + 1, xp + 2, xp + 3})) << "xp " << xp;
    }
}

// Rows past drawMax are value-initialised filler. Stage 9 lists three rows, and the loop stops at
// r = 3 before the other three are read.
struct DuckCase {
    int stage;
    int drawMax;
    std::array<DuckRow, 6> rows; // the row for r = 1 .. drawMax
};

// Stages with equal rows show the bands: 0 and 1, 3 and 5, 6 and 8, 9 and 14. Draws count from 1,
// hence the r - 1: at stage 2, r = 4 reads rows[3] and expects one.
TEST_F(SpawnRulesTest, DuckTableByStage) {
    using R = DuckRow;
    const DuckCase table[] = {
        {0, 4, {R::three, R::three, R::fourRow, R::one}},
        {1, 4, {R::three, R::three, R::fourRow, R::one}},
        {2, 6, {R::three, R::three, R::three, R::one, R::fourRow, R::fourRow}},
        {3, 6, {R::three, R::three, R::three, R::fourRow, R::fourRow, R::seven}},
        {5, 6, {R::three, R::three, R::three, R::fourRow, R::fourRow, R::seven}},
        {6, 6, {R::three, R::seven, R::seven, R::seven, R::fourRow, R::fourRow}},
        {8, 6, {R::three, R::seven, R::seven, R::seven, R::fourRow, R::fourRow}},
        {9, 3, {R::fourRow, R::seven, R::seven}},
        {14, 3, {R::fourRow, R::seven, R::seven}},
    };
    for (const DuckCase& k : table) {
        EXPECT_EQ(duckDrawMax(k.stage), k.drawMax) << "stage " << k.stage;
        for (int r = 1; r <= k.drawMax; ++r)
            EXPECT_EQ(duckRowFor(k.stage, r), k.rows[static_cast<std::size_t>(r - 1)])
                << "stage " << k.stage << " r " << r;
    }
}

// The arguments are the stage, the best station and the game overs so far. At stage 0 a novice
// gets at least 4.0 where a veteran gets 1.77.
TEST_F(SpawnRulesTest, NewPlayersGetLongerToReachThePassengers) {
    const DelayRange veteranStage0 = passengersSettleDelay(0, 3, 5);
    const DelayRange novice0 = passengersSettleDelay(0, 1, 1);
    const DelayRange novice1 = passengersSettleDelay(1, 0, 0);
    EXPECT_FLOAT_EQ(veteranStage0.lo, 1.77f);
    EXPECT_FLOAT_EQ(novice0.lo, 4.0f);
    EXPECT_FLOAT_EQ(novice0.hi, 4.3f);
    EXPECT_FLOAT_EQ(novice1.lo, 3.0f);
    EXPECT_FLOAT_EQ(passengersSettleDelay(2, 0, 0).lo, 0.77f) << "only stages 0 and 1 are softened";
    // A count of 2 ends the softening here, while planWave() still softens a wave at that count,
    // as the row thirdGameOverEarlyWeakGun shows. The two thresholds differ, so merging them would
    // change one of the rules.
    EXPECT_FLOAT_EQ(passengersSettleDelay(0, 1, 2).lo, 1.77f) << "the third game over ends it";
}

} // namespace
} // namespace relvano
