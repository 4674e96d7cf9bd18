#include "enemies/BloodFloor.h"

#include "enemies/ZombieWorld.h"
#include "engine/SceneObject.h"

namespace relvano {

void bloodFloor::describe(eng::Describer& d) {
    d.op("poolMe", &bloodFloor::poolMe);
}

void bloodFloor::onEnable() {
    for (eng::SceneObject* o : mySprite)
        zw::hide(o);
    const auto pick = static_cast<std::size_t>(zw::cosmeticInt(0, 1));
    if (pick < mySprite.size()) zw::show(mySprite[pick]);
    cancelInvoke("poolMe");
    invoke("poolMe", 1.55f);
}

void bloodFloor::onDisable() {
    cancelInvoke();
}

void bloodFloor::poolMe() {
    if (gameObject().activeInHierarchy()) zw::giveBack(gameObject());
}

} // namespace relvano
