#include "scene/PoolTemplates.h"

#include "engine/Scene.h"

namespace relvano {

void buildPoolCopy(eng::SceneObject& copy, const PoolKindDef& kind) {
    copy.setTag(kind.tag);
    eng::Scene& s = copy.scene();
    // Zombies measure their distance to passengers by this trigger child.
    if (kind.name == "Survivor") s.createObject("survivorRadar", &copy).setTag("survivorRadar");
}

void registerPoolTemplates(eng::Scene& scene, const PoolDef& pool) {
    for (const PoolKindDef& kind : pool.kinds)
        scene.registerTemplate(kind.name, [kind](eng::SceneObject& copy) { buildPoolCopy(copy, kind); });
}

} // namespace relvano
