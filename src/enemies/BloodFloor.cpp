/*
 * Shows one splash picture on each enable and times its own return to the pool.
 */
#include "enemies/BloodFloor.h"

#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "engine/SceneObject.h"

namespace relvano {

void bloodFloor::describe(eng::Describer& d) {
    d.op("poolMe", &bloodFloor::poolMe);
}

void bloodFloor::onEnable() {
    for (eng::SceneObject* o : mySprite)
        hide(o);
    const auto pick = static_cast<std::size_t>(kelmoTools::cosmeticInt(0, 1));
    // The draw is 0 or 1 whatever the list holds, so the index is checked first.
    if (pick < mySprite.size()) show(mySprite[pick]);
    cancelInvoke("poolMe");
    invoke("poolMe", 1.55f);
}

void bloodFloor::onDisable() {
    // A pending return must not cut short the next use.
    cancelInvoke();
}

void bloodFloor::poolMe() {
    if (gameObject().activeInHierarchy()) ObjectPool::giveBack(gameObject());
}

} // namespace relvano
