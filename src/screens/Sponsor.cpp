/*
 * Records at start whether the platform is reachable, then hands over to the game scene through
 * gotoGame or finalGo. Since isOnGame is static, a second request does nothing, even from another
 * instance.
 */
#include "screens/Sponsor.h"

#include "core/SceneLinks.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace relvano {

void sponsor::describe(eng::Describer& d) {
    d.op("gotoGame", &sponsor::gotoGame);
    d.op("finalGo", &sponsor::finalGo);
    d.op("litawLod", &sponsor::litawLod);
    d.op("loadIntertial", &sponsor::loadIntertial);
    d.staticField("isOnGame", isOnGame);
    d.staticField("hasInternetConnection", hasInternetConnection);
}

void sponsor::start() {
    registerInstance();
    if (runtime().platform().reachable()) {
        hasInternetConnection = true;
        eng::Log::info("Has Internet Connection...");
    }
}

void sponsor::gotoGame() {
    // Drops timed calls still pending for either method, because finalGo runs directly below.
    cancelInvoke("gotoGame");
    cancelInvoke("finalGo");
    finalGo();
}

void sponsor::finalGo() {
    if (isOnGame) return;
    // Shown now rather than on the next tick: the splash is gone by then.
    litawLod();
    isOnGame = true;
    runtime().loadScene("game");
}

void sponsor::litawLod() {
    if (!hasInternetConnection) show(nointernetTXT);
}

} // namespace relvano
