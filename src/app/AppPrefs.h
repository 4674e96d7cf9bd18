// The preference store a run plays with — in memory, or the player profile in a data folder — and
// reading a key back without knowing the type it was written with (the scenario runner and the
// state hash print and compare whatever the game stored).
#pragma once

#include "engine/Prefs.h"
#include "engine/Value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace relvano::app {

// Memory when dataDir is absent or empty, else the player profile in dataDir.
std::unique_ptr<eng::PrefsStore> openPrefs(const std::optional<std::filesystem::path>& dataDir);

// A key's value with the type it was stored with; nothing when the key is absent.
std::optional<eng::Value> readPref(const eng::PrefsStore& prefs, std::string_view key);

} // namespace relvano::app
