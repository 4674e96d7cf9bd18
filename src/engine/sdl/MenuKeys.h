// Which on-screen button the keyboard's and a pad's menu keys press: Enter (or A, Start) the
// main button of the screen in front, Escape (or B, Back) the close button of the panel in
// front. Only a button that is showing (its control has a listener) is pressed.
#pragma once

#include <string_view>

namespace eng {
class Input;
}

namespace eng::sdl {

enum class MenuKey { Submit, Back };

// The control to tap, or "" when no screen that key serves is showing (the key then does what
// its binding says, e.g. Escape opens the pause screen).
std::string_view menuControlFor(const Input& input, MenuKey key);

} // namespace eng::sdl
