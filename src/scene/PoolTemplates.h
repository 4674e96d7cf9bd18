// The recipes of the pool's kinds: each kind from data/pool.json becomes a scene template that
// builds one copy (its tag, and the children the game's behaviours look for).
#pragma once

#include "scene/PoolContent.h"

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

void registerPoolTemplates(eng::Scene& scene, const PoolDef& pool);
// One copy of a kind, as its template builds it.
void buildPoolCopy(eng::SceneObject& copy, const PoolKindDef& kind);

} // namespace relvano
