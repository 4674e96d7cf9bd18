// The sorting layers the scenes draw on, back to front, from data/sorting_layers.json: loaded at
// launch into the runtime's draw settings, and held against every layer the scenes' objects,
// their templates and the behaviours name, so an unknown name is a content error instead of a
// picture quietly drawn on the default layer.
#pragma once

#include "scene/GameScenes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace relvano {

inline constexpr const char* kSortingLayersFile = "data/sorting_layers.json";

// A layer name and what names it ("TrainCar", "template enemyThief", "behaviours").
struct LayerUse {
    std::string layer;
    std::string user;
};

// The table, back to front. A file that is missing or does not parse, a name that is not a
// non-empty string or that is given twice, is a problem naming the file and the layer.
bool loadSortingLayers(const std::filesystem::path& contentDir, std::vector<std::string>& out,
                       std::vector<ContentProblem>& problems);
// The same from a table already opened (the content fuzzer feeds it text).
class ContentFile;
bool readSortingLayers(ContentFile& file, std::vector<std::string>& out);

// The layers drawn on by every object of the scene (shown or not) and by one copy of each of its
// templates.
void collectSortingLayers(eng::Scene& scene, std::vector<LayerUse>& out);
// The layers behaviours move pictures to while the game runs.
void collectBehaviourSortingLayers(std::vector<LayerUse>& out);

// One problem per layer name in use that the table lacks.
void checkSortingLayersKnown(const std::vector<std::string>& table, const std::vector<LayerUse>& used,
                             std::vector<ContentProblem>& problems);

} // namespace relvano
