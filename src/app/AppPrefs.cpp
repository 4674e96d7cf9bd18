#include "app/AppPrefs.h"

#include "engine/Runtime.h"

#include <cmath>
#include <concepts>

namespace relvano::app {
namespace {

// The runtime gains its own preference slot (prefs()/setPrefs()); until then the app holds the
// store. A template, so the check is made against whichever Runtime this build has.
template <class R>
concept RuntimeOwnsPrefs = requires(R& r, std::unique_ptr<eng::PrefsStore> p) {
    r.setPrefs(std::move(p));
    { r.prefs() } -> std::same_as<eng::PrefsStore&>;
};

template <class R> eng::PrefsStore* handOver(R& runtime, std::unique_ptr<eng::PrefsStore>& store) {
    if constexpr (RuntimeOwnsPrefs<R>) {
        runtime.setPrefs(std::move(store));
        return &runtime.prefs();
    } else {
        (void)runtime;
        return nullptr;
    }
}

} // namespace

std::unique_ptr<eng::PrefsStore> AppPrefs::open(const std::optional<std::filesystem::path>& dataDir) {
    if (!dataDir || dataDir->empty()) return std::make_unique<eng::MemoryPrefs>();
    return std::make_unique<eng::FilePrefs>(*dataDir);
}

void AppPrefs::install(eng::Runtime& runtime, std::unique_ptr<eng::PrefsStore> store) {
    held_.reset();
    store_ = handOver(runtime, store);
    if (!store_) {
        held_ = std::move(store);
        store_ = held_.get();
    }
}

eng::PrefsStore& AppPrefs::store() {
    if (!store_) {
        held_ = std::make_unique<eng::MemoryPrefs>();
        store_ = held_.get();
    }
    return *store_;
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
