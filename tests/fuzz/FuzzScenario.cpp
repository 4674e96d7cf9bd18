// Arbitrary bytes as a scenario script: the parser must accept or name a line, never crash.
#include "app/ScenarioScript.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<relvano::app::Command> commands;
    std::string error;
    relvano::app::parseScenario(std::string_view(reinterpret_cast<const char*>(data), size), commands, error);
    return 0;
}
