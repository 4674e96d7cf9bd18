#include "scene/GameScenes.h"

namespace relvano {

bool registerGameScenes(eng::Runtime&, const std::filesystem::path&, std::vector<ContentProblem>&) { return true; }

bool checkContent(const std::filesystem::path&, std::vector<ContentProblem>&) { return true; }

std::string firstSceneName() { return {}; }

RunSummary summarize(eng::Runtime&) { return {}; }

} // namespace relvano
