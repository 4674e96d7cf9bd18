// The game-over screen: the train pulls in where the run ended, a birthday cake shows the runs
// played, the score, passengers and earned ducks count in, and the restart control returns to
// the main menu.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

#include <vector>

namespace eng {
class SceneObject;
}

namespace relvano {

class GameOverManager final : public eng::Component, public eng::Instance<GameOverManager> {
    ENG_COMPONENT(GameOverManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    void showGameOver();
    void updateCandle();
    void apearScore();
    void showSurvCounter();
    void showDuckCounter();
    void showItBaby();
    void showTap();
    void labasNa();
    void alisNaTren();
    void restartGame();
    void restartNow();
    void putCharacterOnTrainBaby();

    eng::SceneObject* notifyMapCard = nullptr;
    eng::SceneObject* oldTrainSkin = nullptr;
    eng::SceneObject* mrtTrainSkin = nullptr;
    eng::SceneObject* newContxt = nullptr;
    eng::SceneObject* cake = nullptr;
    int howOldAreYou = 2;
    int howManyDigit = 0;
    std::vector<eng::SceneObject*> candleDigitObj;
    eng::SceneObject* tapRestart = nullptr;
    eng::SceneObject* SCORE = nullptr;
    std::vector<eng::SceneObject*> scoringBuset;
    eng::SceneObject* survivorCounter = nullptr;
    eng::SceneObject* duckCounter = nullptr;
    eng::SceneObject* survTxt = nullptr;
    eng::SceneObject* duckTxt = nullptr;
    eng::SceneObject* BUTTON_FOR_RESTART = nullptr;
    eng::SceneObject* train = nullptr;
    eng::SceneObject* zombyWalk = nullptr;
    std::vector<eng::SceneObject*> stationNames;
    eng::SceneObject* billboard = nullptr;
    bool isOldTrain = false;
    eng::SceneObject* containerLabasTrain = nullptr;
    eng::SceneObject* containerLoobTrain = nullptr;
    eng::SceneObject* characterOnTrain = nullptr;
};

} // namespace relvano
