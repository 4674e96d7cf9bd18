// The spawn director's rules as plain functions of the run's facts: how big a zombie wave may be
// (distance, best station, stage, phone call, new-player softening, weapon pressure, living
// caps, the pipe bomb), the draw loops that turn a size into picks, and the stage tables of
// passengers and ducks. The run-state record gathers the facts and does the spawning; keeping the
// rules here lets them be checked without a running car.
#pragma once

#include "core/KelmoTools.h"

#include <algorithm>
#include <optional>

namespace relvano {

// What a wave is sized from, read at the moment of the wave.
struct WaveConditions {
    int meters = 0;
    int taggedEnemies = 0; // every object tagged "enemy", dead ones included
    int livingEnemies = 0; // the living-zombie count
    int bestStation = 0;   // the best station of any finished run
    int stage = 0;         // the station the train is heading to or standing at
    bool sonIsCalling = false;
    bool sonWillCall = false; // the phone countdown runs
    bool pipeBombIsOn = false;
    bool isSniper = false;
    bool isMinigun = false;
    int gameOverCount = 0;     // games over since launch
    int completedRuns = 0;     // completed runs of the save
    int firstGunFireLevel = 1; // fire level of the shop's first gun
};

// a: the upper bound of the wave; c: the extra count.
struct WaveSize {
    int a = 0;
    int c = 0;
};

// The wave's bounds, or nothing when this wave does not come. addXP() is the weapon-power extra
// count; it is drawn once, after the bound and the phone's extra.
template <class AddXP> std::optional<WaveSize> planWave(const WaveConditions& w, AddXP&& addXP) {
    const int m = w.meters;
    const int best = w.bestStation;
    const int stage = w.stage;
    WaveSize s;

    // Early on a wave only comes into a car that is (nearly) empty.
    if (m < 8) {
        if (w.taggedEnemies != 0) return std::nullopt;
        s.a = 3;
    } else if (m < 60 && w.taggedEnemies > 3) {
        return std::nullopt;
    }
    if (m >= 8 && m < 45) s.a = m < 24 ? 3 : 1;
    if (m >= 45) {
        if (m < 120)
            s.a = best == 2 ? kelmoTools::randomInt(3, 4) : 4;
        else if (m < 330)
            s.a = best <= 2 ? 5 : 6;
        else
            s.a = best <= 2 ? 10 : kelmoTools::randomInt(10, 12);
    }

    // The son's call brings more of them, the further down the line the more.
    int c0 = 0;
    if (w.sonIsCalling) {
        if (stage <= 2)
            c0 = 1;
        else if (stage <= 5)
            c0 = kelmoTools::randomInt(1, 2);
        else if (stage <= 8)
            c0 = 2;
        else if (stage <= 11)
            c0 = 5;
        else
            c0 = 7;
    }
    s.c = c0 + addXP();

    // A new player's first runs are gentler.
    if (best <= 1) {
        if (w.gameOverCount < 2) {
            if (stage == 0) s.a = 1;
            if (stage <= 1) s.c = 0;
        }
        if (w.gameOverCount <= 2 && m <= 76 && w.firstGunFireLevel < 3) s.a = 2;
    }

    // The long guns draw crowds.
    if (w.isSniper) s.a += kelmoTools::randomInt(12, 15);
    if (w.isMinigun) s.a += kelmoTools::randomInt(25, 30);

    const int living = w.livingEnemies;
    if (best <= 1 &&
        ((stage == 2 && living > 8) || (stage == 3 && living > 9) || (stage == 4 && living > 11)))
        return std::nullopt;
    if (best <= 4 && w.sonWillCall && ((stage <= 2 && living > 7) || (stage == 3 && living > 9)))
        return std::nullopt;
    if (w.completedRuns <= 0 && stage == 0 && living > 2) return std::nullopt;

    if (w.pipeBombIsOn) s.c += 5;
    return s;
}

// The wave itself: for k = 1, 2, ... a fresh draw in [c + 1, a] (reversed bounds give
// [a + 1, c + 1]) ends the wave as soon as it falls below k; otherwise pick() once. So between
// min(a, c) + 1 and max(a, c + 1) picks. Returns the number of picks.
template <class Pick> int drawWave(WaveSize s, Pick&& pick) {
    int picked = 0;
    for (int k = 1;; ++k) {
        const int v = kelmoTools::randomInt(s.c + 1, s.a);
        if (v < k) break;
        pick();
        ++picked;
    }
    return picked;
}

// The burst while the son calls and the train is about to stop: picks while the pick number is
// at most a fresh bound in [XP1 + 1, XP2 + 3], both extra counts drawn fresh on every pass.
template <class AddXP, class Pick> int phoneBurst(AddXP&& addXP, Pick&& pick) {
    int picked = 0;
    for (int i = 1;; ++i) {
        const int lo = addXP() + 1;
        const int hi = addXP() + 3;
        if (i > kelmoTools::randomInt(lo, hi)) break;
        pick();
        ++picked;
    }
    return picked;
}

struct DelayRange {
    float lo = 0.f;
    float hi = 0.f;
};

// From the passengers' boarding to the point where zombies may follow them, by stage.
DelayRange passengersSettleDelay(int stage, int bestStation, int gameOverCount);
// From there to the next passenger wave, by stage.
DelayRange nextPassengerWaveDelay(int stage);
// A biter follows the passengers when a draw in [min(stage + k, 12), 12] is 12.
inline int biterDrawLow(int stage, int k) {
    return std::min(stage + k, 12);
}

// The rows of ducks laid in the car.
enum class DuckRow { one, three, fourRow, seven };
// The upper end of the duck draw [1, n] at this stage.
int duckDrawMax(int stage);
// The row that draw r gives at this stage.
DuckRow duckRowFor(int stage, int r);

} // namespace relvano
