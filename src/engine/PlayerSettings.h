// The player's settings as the game sees them while it runs: the key bindings the controls
// panel edits and the two calm-screen switches of the options panel. The game changes them only
// through here; the window implements the hooks (its keyboard's key names, the pad's buttons,
// using a change at once and writing settings.json). Without a window the settings live in
// memory, so the panels work the same in headless tests.
#pragma once

#include "engine/Bindings.h"
#include "engine/Settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct RenderSettings;

class PlayerSettings {
public:
    PlayerSettings() : settings_(Settings::defaults()) {}
    explicit PlayerSettings(Settings settings) : settings_(std::move(settings)) {}
    virtual ~PlayerSettings() = default;

    const Settings& current() const { return settings_; }

    // The pad buttons that press a control, as a player reads them ("A", "RB"); none without a
    // window.
    virtual std::vector<std::string> padButtons(std::string_view control) const;

    // Each change is used at once and kept.
    void setBindings(const KeyMap& keys);
    void setReducedFlashing(bool on);
    void setSteadyScreen(bool on);

    // The runtime's drawing switches follow the calm-screen settings.
    void attach(RenderSettings* render);

protected:
    // After every change (the window rebinds its keys and writes the file).
    virtual void changed() {}
    Settings settings_;

private:
    RenderSettings* render_ = nullptr;
};

} // namespace eng
