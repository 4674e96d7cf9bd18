// The splash scene's controller: notes whether the device is online and requests the game
// scene exactly once per process when the studio intro's closing message says the splash is done.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class sponsor final : public eng::Component, public eng::Instance<sponsor> {
    ENG_COMPONENT(sponsor)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void gotoGame();
    void finalGo();
    void litawLod();
    void loadIntertial() {}

    inline static bool isOnGame = false;
    inline static bool hasInternetConnection = false;
    eng::SceneObject* spriteBlack = nullptr;
    eng::SceneObject* nagloloadPa = nullptr;
    eng::SceneObject* nointernetTXT = nullptr;
};

} // namespace relvano
