// Arbitrary bytes as a replay file: the reader must refuse with a line (and frame) or accept,
// never crash; what it accepts writes back to a file it reads the same.
#include "app/Replay.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace relvano::app;
    Replay replay;
    std::string error;
    if (!parseReplay(std::string(reinterpret_cast<const char*>(data), size), replay, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    Replay again;
    if (!parseReplay(writeReplay(replay), again, error) || writeReplay(again) != writeReplay(replay))
        std::abort();
    return 0;
}
