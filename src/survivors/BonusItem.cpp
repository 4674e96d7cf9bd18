/*
 * Picks the weapon a bag offers each time the bag is enabled, then moves the bag along the ground.
 * GameVars holds the position in the shared order and the flag that says it is drawn; both must be
 * reset together with the run for a fresh order. The position is read here and not advanced.
 */
#include "survivors/BonusItem.h"

#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "journey/Station.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <span>

namespace relvano {

void BonusItem::describe(eng::Describer& d) {
    d.op("balikSaPool", &BonusItem::balikSaPool);
    d.field("mainSpeed", mainSpeed);
    d.field("chosen", chosen);
}

void BonusItem::start() {
    myTransform = &transform();
}

void BonusItem::drawOrder() {
    unlockWeps.clear();
    // Indices 0 and 1 are not offered, and locked or disabled weapons are left out before the
    // shuffle.
    if (const WeaponProperties* wp = WeaponProperties::instance)
        for (std::size_t i = 2; i < wp->weapons.size(); ++i)
            if (!wp->weapons[i].isLocked && wp->weapons[i].isEnable)
                unlockWeps.push_back(static_cast<int>(i));
    kelmoTools::shuffle(std::span(unlockWeps));
}

void BonusItem::onEnable() {
    // A component can be enabled before its start has run, so the transform is fetched here as
    // well.
    if (!myTransform) myTransform = &transform();
    for (eng::SceneObject* w : weapons)
        if (w) w->setActive(false);
    const Manager* m = Manager::instance;
    GameVars* g = GameVars::instance;
    if (!m || !m->IS_ON_LIVE_GAME || !g) return;
    if (!g->naRandomizeNaUngBonusWeps) {
        drawOrder();
        g->naRandomizeNaUngBonusWeps = true;
        eng::Log::info("RANDOMIZE..." + std::to_string(g->weaponBonusCounter));
    }
    if (!unlockWeps.empty()) {
        int i = g->weaponBonusCounter;
        // Past the end the walk starts over: with three weapons in the order, position 3 becomes
        // 0.
        if (i < 0 || i >= static_cast<int>(unlockWeps.size())) {
            i = 0;
            g->weaponBonusCounter = 0;
        }
        // Catalogue index 5 gives chosen 3, which is also its place in weapons.
        chosen = unlockWeps[static_cast<std::size_t>(i)] - 2;
    }
    if (chosen >= 0 && chosen < static_cast<int>(weapons.size()) && weapons[static_cast<std::size_t>(chosen)])
        weapons[static_cast<std::size_t>(chosen)]->setActive(true);
}

void BonusItem::fixedUpdate() {
    GameVars* g = GameVars::instance;
    if (!g) return;
    const Station* st = Station::instance;
    // At a stop the bag slides in with the platform even though the car stands.
    if (st && st->CURRENTLY_ON_STATION)
        g->globalMoveX(*myTransform, mainSpeed * 7.f);
    else if (!g->stopGroundSpeed)
        g->globalMoveX(*myTransform, mainSpeed * 1.55f);
}

void BonusItem::balikSaPool() {
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(gameObject());
}

} // namespace relvano
