// Arbitrary bytes as one of the game's content tables: the first byte picks the table (pool,
// weapons, shop, stations, an animation timeline), the rest replaces that file in a copy of
// the real content folder, and the whole content is loaded the way a launch loads it. Every
// table must be accepted or refused with messages — never a crash, never a hang.
#include "engine/Log.h"
#include "scene/SceneBuilders.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kTables[] = {"data/pool.json", "data/weapons.json", "data/shop.json", "data/stations.json",
                               "data/animations/yelma.json"};

// A private copy of the real content (data/ only), made once per process.
const fs::path& workDir() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("relvano-fuzz-content-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        fs::copy(fs::path(RELVANO_FUZZ_CONTENT) / "data", d / "data", fs::copy_options::recursive);
        eng::Log::setEcho(false);
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fs::path& dir = workDir();
    const char* table = kTables[data[0] % std::size(kTables)];
    const fs::path file = dir / table;
    std::string original;
    {
        std::ifstream in(file, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    relvano::GameContent content;
    std::vector<relvano::ContentProblem> problems;
    relvano::loadGameContent(dir, content, problems);
    eng::Log::clear();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << original;
    }
    return 0;
}
