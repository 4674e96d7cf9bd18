// The in-game console of the window: one line of the scenario language run against the live
// game ("get GameVars.meters", "call GameVars.startNow", "set Time.timeScale 0.5"), answered with
// what the line printed or what was wrong with it.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class Runtime;
}

namespace relvano::app {

// Runs the line now. Commands that wait on frames ("advance 2") run those frames at once, as a
// script would. Returns the printed lines, or the problem (without a line number); "" when the
// line printed nothing.
std::string executeConsoleLine(eng::Runtime& runtime, std::string_view line);

} // namespace relvano::app
