// Maps the desktop's keyboard (remappable, by scancode) and game controllers (hot-plugged) onto
// the game's named controls. Mouse clicks and touches go to the on-screen buttons instead.
#pragma once

#include "engine/Settings.h"

#include <SDL.h>

#include <map>
#include <set>
#include <string>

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

} // namespace eng::sdl
