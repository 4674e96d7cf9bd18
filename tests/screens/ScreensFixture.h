// What the screens' tests share: every clip the build synthesizes registered by name (so a clip
// the code names but the recipes lack is never heard), and a note of when each clip first played.
#pragma once

#include "engine/Runtime.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace relvano::test {

inline void registerRecipeClips(eng::Runtime& rt) {
    std::ifstream in(std::filesystem::path(RELVANO_SOURCE_DIR) / "tools" / "sounds.json");
    const nlohmann::json recipes = nlohmann::json::parse(in, nullptr, false);
    if (!recipes.is_object() || !recipes.contains("sounds")) return;
    for (const auto& item : recipes["sounds"].items())
        rt.audio.registerClip(item.key(), 0.5f);
}

class ClipClock {
public:
    // Reads what played this frame (then clears the record).
    void note(eng::Runtime& rt) {
        for (const std::string* clip : rt.audio.played())
            if (!first_.contains(*clip)) first_[*clip] = rt.time.time;
        rt.audio.clearPlayed();
    }
    // When the clip first played, -1 when it never did.
    double at(const std::string& clip) const {
        auto it = first_.find(clip);
        return it == first_.end() ? -1.0 : it->second;
    }
    void forget() { first_.clear(); }

private:
    std::map<std::string, double> first_;
};

} // namespace relvano::test
