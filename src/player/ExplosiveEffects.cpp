/*
 * Shared steps for bombs going off, each of which does without a singleton the scene lacks.
 */
#include "player/ExplosiveEffects.h"

#include "audio/SoundZombyManager.h"
#include "core/ByNameCalls.h"
#include "core/ObjectPool.h"
#include "journey/SubwayManager.h"
#include "run/GameVars.h"

#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <string>

namespace relvano::explosive {

float blastVolume(eng::Runtime& /*runtime*/, float normal) {
    // Hushed while the station girl speaks; a scene without voices plays it as it is.
    const SoundZombyManager* voices = SoundZombyManager::instance;
    return voices && voices->nagsasalitaAngGirlStation ? kHushedVolume : normal;
}

// Takes a SubwayManager method pointer so each bomb can pick its own light effect; outside the
// subway the call is dropped.
void tunnelCall(void (SubwayManager::*op)()) {
    const GameVars* g = GameVars::instance;
    if (g && g->ON_THE_SUBWAY && SubwayManager::instance) (SubwayManager::instance->*op)();
}

eng::SceneObject* blast(std::string_view kind, eng::Vec2 p) {
    eng::SceneObject* o =
        ObjectPool::instance ? ObjectPool::instance->GetObjectForType(kind, true, p, 0) : nullptr;
    if (!o) eng::Log::info("no free " + std::string(kind) + " in the pool: the bomb goes without a blast");
    return o;
}

// The cast to the base collider type catches every collider shape, and components of other kinds
// are skipped.
void setColliders(eng::SceneObject& o, bool on) {
    for (const auto& c : o.components())
        if (auto* box = dynamic_cast<eng::Collider2D*>(c.get())) box->setEnabled(on);
}

} // namespace relvano::explosive
