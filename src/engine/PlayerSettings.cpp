/*
 * Stores each setting, copies the two calm-screen switches into an attached RenderSettings, and
 * calls changed() last, so an override sees the new values.
 */
#include "engine/PlayerSettings.h"

#include "engine/RenderSettings.h"

namespace eng {

std::vector<std::string> PlayerSettings::padButtons(std::string_view) const {
    return {};
}

void PlayerSettings::attach(RenderSettings* render) {
    // Held as a plain pointer, so the target must stay alive while attached; null detaches it.
    render_ = render;
    if (!render_) return;
    render_->reducedFlashing = settings_.reducedFlashing;
    render_->steadyScreen = settings_.steadyScreen;
}

void PlayerSettings::setBindings(const KeyMap& keys) {
    settings_.bindings = keys;
    changed();
}

void PlayerSettings::setReducedFlashing(bool on) {
    settings_.reducedFlashing = on;
    if (render_) render_->reducedFlashing = on;
    changed();
}

void PlayerSettings::setSteadyScreen(bool on) {
    settings_.steadyScreen = on;
    if (render_) render_->steadyScreen = on;
    changed();
}

} // namespace eng
