#include "app/AppPrefs.h"

#include <cmath>

namespace relvano::app {

std::unique_ptr<eng::PrefsStore> openPrefs(const std::optional<std::filesystem::path>& dataDir) {
    if (!dataDir || dataDir->empty()) return std::make_unique<eng::MemoryPrefs>();
    return std::make_unique<eng::FilePrefs>(*dataDir);
}

std::optional<eng::Value> readPref(const eng::PrefsStore& prefs, std::string_view key) {
    if (!prefs.hasKey(key)) return std::nullopt;
    // The store answers the default for a key of another type, so a key holds a type exactly
    // when two different defaults read back the same value.
    if (const int a = prefs.getInt(key, 0); a == prefs.getInt(key, 1)) return eng::Value::of(a);
    const float fa = prefs.getFloat(key, 0.f);
    const float fb = prefs.getFloat(key, 1.f);
    if (fa == fb || (std::isnan(fa) && std::isnan(fb))) return eng::Value::of(fa);
    if (std::string s = prefs.getString(key, "a"); s == prefs.getString(key, "b")) return eng::Value::of(s);
    return std::nullopt;
}

} // namespace relvano::app
