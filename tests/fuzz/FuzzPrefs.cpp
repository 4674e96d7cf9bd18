// Arbitrary bytes as a preference file: the loader must refuse or accept, never crash. Run with
// inputs up to 1 MB (scripts/test), so deep nesting and huge values are within reach.
#include "engine/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::MappedPrefs::Table table;
    std::string reason;
    eng::parsePrefsText(std::string(reinterpret_cast<const char*>(data), size), table, reason);
    return 0;
}
