/*
 * Runs one scenario command against the live game and returns its output as text. The line is
 * parsed in full before a ScenarioRunner executes it, so a line that does not parse leaves the
 * game untouched.
 */
#include "app/Console.h"

#include "app/ScenarioRunner.h"

#include <sstream>

namespace relvano::app {
namespace {

// A console line is always line 1; its number says nothing to the player.
std::string withoutLineNumber(std::string text) {
    const std::string prefix = "line 1: ";
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Only a prefix at the very start of a line is cut; the same words further along stay.
        if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

} // namespace

std::string executeConsoleLine(eng::Runtime& runtime, std::string_view line) {
    if (line.find('\n') != std::string_view::npos) return "one command at a time";
    std::vector<Command> commands;
    std::string error;
    if (!parseScenario(line, commands, error)) return withoutLineNumber(error);
    std::ostringstream out;
    std::ostringstream err;
    ScenarioRunner runner(runtime, out, err);
    runner.run(commands);
    // Normal output comes first and errors after it, whatever order they were written in.
    std::string printed = out.str() + err.str();
    while (!printed.empty() && printed.back() == '\n')
        printed.pop_back();
    return withoutLineNumber(printed);
}

} // namespace relvano::app
