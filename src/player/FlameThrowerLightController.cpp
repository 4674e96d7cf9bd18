/*
 * Draws a new brightness, colour and waiting time for the light, then waits that time out before
 * drawing again. The first draw comes in start(), and update() compares the clock with oldTime
 * afterwards.
 */
#include "player/FlameThrowerLightController.h"

#include "engine/Light2D.h"
#include "engine/Runtime.h"

namespace relvano {

void FlameThrowerLightController::describe(eng::Describer& d) {
    d.field("minIntensity", minIntensity);
    d.field("maxIntensity", maxIntensity);
    d.field("minDelay", minDelay);
    d.field("maxDelay", maxDelay);
    d.field("oldTime", oldTime);
    d.field("delay", delay);
}

void FlameThrowerLightController::start() {
    flicker();
}

void FlameThrowerLightController::update() {
    if (static_cast<float>(runtime().time.time) - oldTime >= delay) flicker();
}

void FlameThrowerLightController::flicker() {
    // Only the look changes, so the cosmetic source draws.
    eng::Random& r = runtime().cosmeticRandom;
    if (lightSource) {
        lightSource->intensity = r.range(minIntensity, maxIntensity);
        // One factor serves all four channels, so the colour stays on the line between the two:
        // with the default colours, 0.5 gives green 0.70 and blue 0.25.
        const float t = r.value();
        lightSource->color = {firstColor.r + (secondColor.r - firstColor.r) * t,
                              firstColor.g + (secondColor.g - firstColor.g) * t,
                              firstColor.b + (secondColor.b - firstColor.b) * t,
                              firstColor.a + (secondColor.a - firstColor.a) * t};
    }
    delay = r.range(minDelay, maxDelay);
    // Counted from now, so a long frame causes one flicker and no catching up.
    oldTime = static_cast<float>(runtime().time.time);
}

} // namespace relvano
