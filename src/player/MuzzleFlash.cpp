/*
 * Moves the flash object to the shot, switches it on and leaves the switching off to a delayed
 * call by name.
 */
#include "player/MuzzleFlash.h"

#include "engine/SceneObject.h"

namespace relvano {

void MuzzleFlash::describe(eng::Describer& d) {
    d.op("hideFlash", &MuzzleFlash::hideFlash);
}

void MuzzleFlash::flash(eng::Vec2 p) {
    eng::SceneObject& o = gameObject();
    o.transform().setPosition({p.x, p.y, o.transform().position().z});
    o.setActive(true);
    // Otherwise the hide still pending from the previous shot would cut this flash short.
    cancelInvoke("hideFlash");
    invoke("hideFlash", kShownFor);
}

void MuzzleFlash::hideFlash() {
    gameObject().setActive(false);
}

} // namespace relvano
