// The living main menu: the train slides in with the character aboard, two zombies tween in
// from the sides, the menu music and the tap-to-start sign come up; starting slides the train out.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"
#include "engine/Math.h"

namespace eng {
class SceneObject;
}

namespace relvano {

class MainMenuManager final : public eng::Component, public eng::Instance<MainMenuManager> {
    ENG_COMPONENT(MainMenuManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void startMainMenu();
    void startGame();
    void playMenuMusic();
    void putCharacterOnTrainBaby();
    void destroyMainCharacterOnMainMenu();

    eng::SceneObject* zom1 = nullptr;
    eng::SceneObject* zom2 = nullptr;
    eng::Vec2 origZom1Pos{};
    eng::Vec2 origZom2Pos{};
    eng::SceneObject* containerCharacterInsideTrain = nullptr;
    eng::SceneObject* buttonPopcorn = nullptr;
    eng::SceneObject* buttonUpgrade = nullptr;
    eng::SceneObject* TRAIN = nullptr;
    eng::SceneObject* zombyWalk = nullptr;
    eng::SceneObject* tapToStart = nullptr;
    eng::SceneObject* medalOfHonor = nullptr;
    // Screens whose own music keeps playing when the menu comes back under them.
    eng::SceneObject* popcornGameScreen = nullptr;
    eng::SceneObject* upgradeScreen = nullptr;
};

} // namespace relvano
