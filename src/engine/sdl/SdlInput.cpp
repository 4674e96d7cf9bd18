/*
 * Turns SDL key, pad-button and left-stick events into queued presses and releases of named
 * controls, and keeps the player's settings in step with them. handle() looks keys up in the
 * scancode map built by rebind() and pad buttons in a fixed table, then passes the control's name
 * to press(), which drops names the game has not declared. WindowSettings holds two copies of the
 * settings: the live one that drives rebind(), and the one that goes to disk.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/Input.h"
#include "engine/Log.h"

namespace eng::sdl {
namespace {

// The pad layout is fixed, unlike the keys. Two buttons may share a control, as A and the right
// shoulder do for fire; nullptr marks a button without one.
const char* controlForButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "fire";
    case SDL_CONTROLLER_BUTTON_B:
        return "bat";
    case SDL_CONTROLLER_BUTTON_X:
        return "injection";
    case SDL_CONTROLLER_BUTTON_Y:
        return "mask";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "nightVision";
    case SDL_CONTROLLER_BUTTON_START:
        return "pause";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "right";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "fire";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "bat";
    default:
        return nullptr;
    }
}

// Needs a case for each button that controlForButton() maps, or the player is shown "?" for it.
const char* buttonWords(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "A";
    case SDL_CONTROLLER_BUTTON_B:
        return "B";
    case SDL_CONTROLLER_BUTTON_X:
        return "X";
    case SDL_CONTROLLER_BUTTON_Y:
        return "Y";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "BACK";
    case SDL_CONTROLLER_BUTTON_START:
        return "START";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "D-PAD LEFT";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "D-PAD RIGHT";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "RB";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "LB";
    default:
        return "?";
    }
}

// Stick axes run from -32768 to 32767, so a direction counts from a little over a third of full
// travel.
constexpr Sint16 kStickThreshold = 12000;

} // namespace

// Searches the button table backwards, in SDL's button order: "fire" gives A, then RB.
std::vector<std::string> padButtonsFor(std::string_view control) {
    std::vector<std::string> out;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* c = controlForButton(static_cast<Uint8>(b)); c && control == c)
            out.emplace_back(buttonWords(b));
    // The stick is an axis, so the button loop cannot find it; this mirrors the axis case in
    // handle().
    if (control == "left" || control == "right") out.emplace_back("L STICK");
    return out;
}

// The base is initialised first and takes its copy before settings is moved into kept_. input is
// held by reference and must outlive this object.
WindowSettings::WindowSettings(Settings settings, std::filesystem::path file, SdlInput& input, bool replaying)
    : PlayerSettings(settings), file_(std::move(file)), input_(input), replaying_(replaying),
      kept_(std::move(settings)) {}

std::vector<std::string> WindowSettings::padButtons(std::string_view control) const {
    return padButtonsFor(control);
}

// Saves even during a replay, since this is the player's own switch. Only this one field is copied
// to kept_, so replayed changes in settings_ stay out of the file.
void WindowSettings::setFullscreen(bool on) {
    settings_.fullscreen = on;
    kept_.fullscreen = on;
    save();
}

void WindowSettings::changed() {
    input_.rebind(settings_);
    if (replaying_) return;
    kept_ = settings_;
    save();
}

SdlInput::SdlInput(const Settings& settings) {
    rebind(settings);
}

// Pads unplugged earlier were closed and erased by handle(), so none is closed twice.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : controllers_)
        SDL_GameControllerClose(pad);
}

// Starts from an empty map so that dropped bindings stop working. A key named by two controls goes
// to the later name in alphabetical order: K under both "bat" and "fire" fires.
void SdlInput::rebind(const Settings& settings) {
    keys_.clear();
    for (const auto& [control, names] : settings.bindings) {
        for (const std::string& name : names) {
            const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
            if (code == SDL_SCANCODE_UNKNOWN) continue; // reported when the settings were read
            keys_[code] = control;
        }
    }
}

void SdlInput::openControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            // Keyed by instance id, not by the device index i, because the removal event
            // identifies the pad by its instance id.
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            Log::info(std::string("controller connected: ") + SDL_GameControllerName(pad));
        }
    }
}

void SdlInput::press(Input& input, const std::string& control, bool down) {
    if (!input.isDeclared(control)) return;
    if (down)
        input.queuePress(control);
    else
        input.queueRelease(control);
}

bool SdlInput::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat queues no further press, but a bound key is still reported as handled.
        if (e.key.repeat) return keys_.count(e.key.keysym.scancode) != 0;
        auto it = keys_.find(e.key.keysym.scancode);
        if (it == keys_.end()) return false;
        press(input, it->second, e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // For this event, which is a device index, as SDL_GameControllerOpen() expects; in the
        // removal event below it is an instance id.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            Log::info(std::string("controller connected: ") + SDL_GameControllerName(pad));
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = controllers_.find(e.cdevice.which);
        if (it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            // Whatever the pad held is let go, so the player does not keep walking.
            for (const std::string& c : stickHeld_)
                press(input, c, false);
            stickHeld_.clear();
            Log::info("controller disconnected");
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* control = controlForButton(e.cbutton.button);
        if (!control) return false;
        press(input, control, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return false;
        const bool left = e.caxis.value < -kStickThreshold;
        const bool right = e.caxis.value > kStickThreshold;
        // Axis events arrive in streams, so only a change against stickHeld_ is queued: 13000 then
        // 20000 gives one press of right, and 5000 then releases it.
        for (const auto& [control, want] : {std::pair<std::string, bool>{"left", left}, {"right", right}}) {
            const bool held = stickHeld_.count(control) != 0;
            if (want && !held) {
                stickHeld_.insert(control);
                press(input, control, true);
            } else if (!want && held) {
                stickHeld_.erase(control);
                press(input, control, false);
            }
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace eng::sdl
