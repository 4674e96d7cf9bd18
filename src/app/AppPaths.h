// Where the program finds its content (data/ and assets/) and where a player's saves live when
// the command line does not say.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace relvano::app {

// The running program's file (from /proc/self/exe, else argv[0] made absolute).
std::filesystem::path executablePath(std::string_view argv0);

// The first folder holding a data/ folder: the program's own folder, the install prefix's
// share/relvano (the program lives in <prefix>/bin), a few folders up from the program (a
// development build inside the source tree), then the working directory. The working directory
// is also the answer when none of them has data/, so the content check names a real place.
std::filesystem::path findContentDir(const std::filesystem::path& executableDir,
                                     const std::filesystem::path& workingDir);

// $XDG_DATA_HOME/relvano, or ~/.local/share/relvano; nothing when neither variable is usable.
std::optional<std::filesystem::path> defaultDataDir();
// The same from given variable values (null: unset), for tests.
std::optional<std::filesystem::path> defaultDataDir(const char* xdgDataHome, const char* home);

} // namespace relvano::app
