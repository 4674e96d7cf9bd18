// The preference store a run plays with (in memory, or the profile file in a data folder), handed
// to the runtime when the runtime keeps one, and read back by the scenario runner and the state
// hash without knowing the type each key was written with.
#pragma once

#include "engine/Prefs.h"
#include "engine/Value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace eng {
class Runtime;
}

namespace relvano::app {

class AppPrefs final {
public:
    // Memory when dataDir is empty, else the player profile in dataDir.
    static std::unique_ptr<eng::PrefsStore> open(const std::optional<std::filesystem::path>& dataDir);

    // Gives the store to the runtime when the runtime owns preferences; otherwise this keeps it
    // for the run. Either way store() answers the same store afterwards.
    void install(eng::Runtime& runtime, std::unique_ptr<eng::PrefsStore> store);
    eng::PrefsStore& store();

private:
    eng::PrefsStore* store_ = nullptr;
    std::unique_ptr<eng::PrefsStore> held_;
};

// A key's value with the type it was stored with; nothing when the key is absent.
std::optional<eng::Value> readPref(const eng::PrefsStore& prefs, std::string_view key);

} // namespace relvano::app
