/*
 * Switches only the collider off when the burst ends, so onEnable must switch it back on for the
 * next flame.
 */
#include "player/FlameHitArea.h"

#include "engine/Collider2D.h"
#include "engine/SceneObject.h"

namespace relvano {

void FlameHitArea::describe(eng::Describer& d) {
    d.op("flameIsOut", &FlameHitArea::flameIsOut);
}

void FlameHitArea::onEnable() {
    if (auto* box = gameObject().getComponent<eng::Collider2D>()) box->setEnabled(true);
}

void FlameHitArea::flameIsOut() {
    if (auto* box = gameObject().getComponent<eng::Collider2D>()) box->setEnabled(false);
}

} // namespace relvano
