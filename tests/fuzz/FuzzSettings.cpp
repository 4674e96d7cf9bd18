// Arbitrary bytes as the player's settings file: read with every correction reported, never a
// crash; whatever is kept must write back out as text that reads again without a correction.
#include "engine/Log.h"
#include "engine/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    const auto knownKey = [](std::string_view k) {
        return k.size() == 1 || k == "Space" || k == "Escape" || k == "Left" || k == "Right";
    };
    std::vector<std::string> warnings;
    bool usable = false;
    const eng::Settings s = eng::Settings::parse(std::string(reinterpret_cast<const char*>(data), size),
                                                 "settings.json", warnings, knownKey, usable);
    if (usable) {
        std::vector<std::string> again;
        bool stillUsable = false;
        eng::Settings::parse(s.text(), "settings.json", again, knownKey, stillUsable);
        // Unknown keys are kept and said again; nothing else may need a second correction.
        for (const std::string& w : again)
            if (w.find("unknown setting") == std::string::npos) std::abort();
        if (!stillUsable) std::abort();
    }
    eng::Log::clear();
    return 0;
}
