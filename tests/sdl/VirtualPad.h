// A game controller for window tests: SDL's virtual joystick attached as a game controller, with
// its buttons and sticks set by hand.
#pragma once

#include <SDL.h>

struct VirtualPad {
    int index = -1;
    SDL_Joystick* joystick = nullptr;

    bool attach() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index < 0) return false;
        joystick = SDL_JoystickOpen(index);
        return joystick != nullptr;
    }
    void detach() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, a, value); }
};
