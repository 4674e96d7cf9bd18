// Arbitrary bytes as one of the game's content files: the first byte picks the kind (pool,
// weapons, shop, stations, an animation timeline, a character puppet, the sorting layers), the rest is that
// file's text, read from memory exactly as a launch reads the file (one parse, the same checks). Every file
// must be accepted or refused with messages — never a crash, never a hang — and nothing is written anywhere.
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Puppet.h"
#include "engine/Timeline.h"
#include "scene/ContentFile.h"
#include "scene/PoolContent.h"
#include "scene/ShopContent.h"
#include "scene/SortingLayerContent.h"
#include "scene/StationContent.h"
#include "scene/WeaponContent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool quiet = [] {
        eng::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<relvano::ContentProblem> problems;
    std::vector<std::string> errors;
    switch (data[0] % 7) {
    case 0: {
        relvano::ContentFile file(std::string(relvano::kPoolFile), std::move(text), problems);
        relvano::PoolDef def;
        relvano::readPoolDef(file, def);
        break;
    }
    case 1: {
        relvano::ContentFile file(std::string(relvano::kWeaponsFile), std::move(text), problems);
        relvano::WeaponCatalogueDef def;
        relvano::readWeaponCatalogue(file, def);
        break;
    }
    case 2: {
        relvano::ContentFile file(std::string(relvano::kShopFile), std::move(text), problems);
        relvano::ShopDef def;
        relvano::readShopDef(file, def);
        break;
    }
    case 3: {
        relvano::ContentFile file(std::string(relvano::kStationsFile), std::move(text), problems);
        relvano::StationListDef def;
        relvano::readStationList(file, def);
        break;
    }
    case 4: {
        eng::JsonReader reader("data/animations/yelma.json", errors);
        eng::Timeline timeline;
        if (reader.parse(std::move(text))) eng::readTimeline(reader, "yelma", timeline);
        break;
    }
    case 6: {
        relvano::ContentFile file(std::string(relvano::kSortingLayersFile), std::move(text), problems);
        std::vector<std::string> layers;
        relvano::readSortingLayers(file, layers);
        break;
    }
    default: {
        eng::JsonReader reader("assets/art/puppets/yelma.json", errors);
        eng::Puppet puppet;
        if (reader.parse(std::move(text)) && eng::readPuppet(reader, "yelma", puppet)) {
            // A puppet that loads is also placed, as the window would draw it.
            std::vector<eng::PuppetPlacement> placed;
            for (std::size_t pose = 0; pose < puppet.poses.size(); ++pose) {
                eng::PuppetMoment moment;
                moment.pose = static_cast<int>(pose);
                moment.time = 0.37f;
                moment.weapon = "m16";
                puppet.place(moment, placed);
            }
        }
        break;
    }
    }
    eng::Log::clear();
    return 0;
}
