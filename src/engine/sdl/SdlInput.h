// Maps the desktop's keyboard (remappable, by scancode) and game controllers (hot-plugged) onto
// the game's named controls. Mouse clicks and touches go to the on-screen buttons instead.
#pragma once

#include "engine/PlayerSettings.h"
#include "engine/Settings.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Input;
}

namespace eng::sdl {

class SdlInput final {
public:
    explicit SdlInput(const Settings& settings);
    ~SdlInput();

    void rebind(const Settings& settings);
    // Feeds one event to the input queue; true when it was a control's key or button.
    bool handle(const SDL_Event& e, Input& input);
    // Opens the controllers already plugged in at start-up.
    void openControllers();

private:
    void press(Input& input, const std::string& control, bool down);

    std::map<SDL_Scancode, std::string> keys_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::set<std::string> stickHeld_;
};

// The pad buttons that press a control, as a player reads them ("A", "RB", "L STICK").
std::vector<std::string> padButtonsFor(std::string_view control);

// The window's player settings: a changed binding takes effect at once, and every change is
// written to settings.json.
class WindowSettings final : public PlayerSettings {
public:
    // A replay's changes (its controls panel replayed) are used but not written: the player's
    // file keeps what the player chose.
    WindowSettings(Settings settings, std::filesystem::path file, SdlInput& input, bool replaying = false);
    std::vector<std::string> padButtons(std::string_view control) const override;
    // The window's own switch (F11, Alt+Enter).
    void setFullscreen(bool on);
    bool save() const { return kept_.save(file_); }

protected:
    void changed() override;

private:
    std::filesystem::path file_;
    SdlInput& input_;
    bool replaying_ = false;
    Settings kept_; // what the file holds
};

} // namespace eng::sdl
