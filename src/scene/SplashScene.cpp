#include "scene/SceneBuilders.h"

#include "screens/Sponsor.h"

#include "engine/Scene.h"

namespace relvano {

void buildSplashScene(eng::Scene& scene) {
    // A splash built is a launch: it hands over to the game scene once (a second runtime in the
    // same process, as benchmarks make, launches again).
    sponsor::isOnGame = false;
    eng::SceneObject& root = scene.createObject("sponsor", nullptr, false);
    sponsor& s = root.addComponent<sponsor>();
    s.spriteBlack = &scene.createObject("spriteBlack", &root);
    s.nagloloadPa = &scene.createObject("nagloloadPa", &root);
    s.nointernetTXT = &scene.createObject("nointernetTXT", &root, false);
    root.setActive(true);
}

} // namespace relvano
