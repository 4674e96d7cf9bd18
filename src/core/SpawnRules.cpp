/*
 * Turns the stage, and for some stages the player's record, into waiting times and duck rows. The
 * functions keep no state and draw nothing themselves. For the ducks, duckDrawMax gives the upper
 * end of the draw and duckRowFor reads the result, so their stage limits have to change together.
 */
#include "core/SpawnRules.h"

namespace relvano {

DelayRange passengersSettleDelay(int stage, int bestStation, int gameOverCount) {
    // A new player gets time to pick the passengers up before anything bites them.
    if (bestStation <= 1 && gameOverCount <= 1) {
        // Only stages 0 and 1 are softened; from stage 2 a new player gets the common table below.
        if (stage == 0) return {4.0f, 4.3f};
        if (stage == 1) return {3.0f, 3.3f};
    }
    switch (stage) {
    case 0:
        return {1.77f, 2.33f};
    case 1:
        return {1.12f, 2.15f};
    case 2:
        return {0.77f, 2.0f};
    case 3:
        return bestStation >= 5 ? DelayRange{0.77f, 2.0f} : DelayRange{1.33f, 2.2f};
    case 4:
        return {0.7f, 1.5f};
    case 5:
    case 6:
        return {0.55f, 1.33f};
    // Stages from 7 up end here, as would a negative one.
    default:
        return {0.55f, 1.0f};
    }
}

DelayRange nextPassengerWaveDelay(int stage) {
    switch (stage) {
    case 0:
        return {7.f, 15.f};
    case 1:
        return {27.f, 40.f};
    case 2:
        return {33.f, 45.f};
    case 3:
        return {30.f, 55.f};
    case 4:
        return {9.f, 22.f};
    case 5:
    case 6:
        return {45.f, 60.f};
    default:
        return {7.f, 72.f};
    }
}

int duckDrawMax(int stage) {
    if (stage <= 1) return 4;
    if (stage <= 8) return 6;
    return 3;
}

DuckRow duckRowFor(int stage, int r) {
    if (stage <= 1) {
        if (r <= 2) return DuckRow::three;
        return r == 3 ? DuckRow::fourRow : DuckRow::one;
    }
    if (stage == 2) {
        // With draws of 1 to 6 the split is three, one and two: three, one, fourRow.
        if (r <= 3) return DuckRow::three;
        return r == 4 ? DuckRow::one : DuckRow::fourRow;
    }
    if (stage <= 5) {
        if (r <= 3) return DuckRow::three;
        return r <= 5 ? DuckRow::fourRow : DuckRow::seven;
    }
    if (stage <= 8) {
        if (r == 1) return DuckRow::three;
        return r <= 4 ? DuckRow::seven : DuckRow::fourRow;
    }
    return r == 1 ? DuckRow::fourRow : DuckRow::seven;
}

} // namespace relvano
