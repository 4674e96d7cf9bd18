#include "app/AppPaths.h"

#include <cstdlib>
#include <system_error>

namespace relvano::app {
namespace fs = std::filesystem;

namespace {

// Deep enough for build/<config>/ inside the source tree; shallow enough never to wander into
// an unrelated /data at the root of the machine from an installed program.
constexpr int kLevelsUp = 3;

bool hasData(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "data", ec);
}

} // namespace

fs::path executablePath(std::string_view argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    fs::path given(argv0);
    fs::path absolute = fs::absolute(given, ec);
    return ec ? given : absolute.lexically_normal();
}

fs::path findContentDir(const fs::path& executableDir, const fs::path& workingDir) {
    if (hasData(executableDir)) return executableDir;
    const fs::path share = (executableDir / ".." / "share" / "relvano").lexically_normal();
    if (hasData(share)) return share;
    fs::path up = executableDir;
    for (int i = 0; i < kLevelsUp && up.has_parent_path() && up.parent_path() != up; ++i) {
        up = up.parent_path();
        if (hasData(up)) return up;
    }
    return workingDir;
}

std::optional<fs::path> defaultDataDir(const char* xdgDataHome, const char* home) {
    // Relative values are ignored, as the base-directory convention asks: a save folder must not
    // depend on where the program happened to be started.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "relvano";
    if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "relvano";
    return std::nullopt;
}

std::optional<fs::path> defaultDataDir() {
    return defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

} // namespace relvano::app
