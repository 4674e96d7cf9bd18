// Which on-screen button the keyboard's and a pad's menu keys press. Up and Down (or the pad's
// d-pad) move a focus over the buttons of the screen in front; Enter (or A, Start) presses the
// focused button, else that screen's main button; Escape (or B, Back) presses the close button
// of the panel in front. Only a button that is showing (its control has a listener) is pressed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Input;
}

namespace eng::sdl {

enum class MenuKey { Submit, Back };

// The control to tap, or "" when no screen that key serves is showing (the key then does what
// its binding says, e.g. Escape opens the pause screen).
std::string_view menuControlFor(const Input& input, MenuKey key);

// The showing buttons of the screen in front, top to bottom.
std::vector<std::string> frontButtons(const Input& input);

class MenuFocus {
public:
    // Moves to the next (+1) or previous (-1) button of the screen in front; false when that
    // screen has no buttons (the key then keeps its binding).
    bool move(const Input& input, int step);
    // What Enter presses: the focused button while it shows, else the main button.
    std::string_view submit(const Input& input);
    // "" when no button is focused or it no longer shows.
    std::string_view focused(const Input& input) const;

private:
    std::string focused_;
};

} // namespace eng::sdl
