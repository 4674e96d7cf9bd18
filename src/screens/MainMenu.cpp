/*
 * Two delayed calls keep re-arming each other to open and close canGen, while genBullet ticks
 * every 0.12 s on its own timer and takes a cap from ObjectPool only in an open spell with the
 * menu up.
 */
#include "screens/MainMenu.h"

#include "core/ObjectPool.h"
#include "run/GameVars.h"

#include "engine/SceneObject.h"

namespace relvano {

void MainMenu::describe(eng::Describer& d) {
    d.op("genBullet", &MainMenu::genBullet);
    d.op("trueGenBul", &MainMenu::trueGenBul);
    d.op("falseGenBul", &MainMenu::falseGenBul);
    d.field("canGen", canGen);
}

void MainMenu::start() {
    invokeRepeating("genBullet", 2.f, 0.12f);
    invoke("trueGenBul", 2.f);
}

void MainMenu::trueGenBul() {
    canGen = true;
    invoke("falseGenBul", 1.2f);
}

void MainMenu::falseGenBul() {
    canGen = false;
    invoke("trueGenBul", 5.55f);
}

void MainMenu::genBullet() {
    // A missing pool, point or GameVars skips this tick; the repeat carries on.
    if (!canGen || !pointBullet || !ObjectPool::instance) return;
    if (!GameVars::instance || GameVars::instance->notOnMainMenu) return;
    ObjectPool::instance->GetObjectForType("bulletCapMenu", true, pointBullet->transform().position().xy(),
                                           0);
}

} // namespace relvano
