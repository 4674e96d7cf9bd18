#include "screens/Tutorials.h"

#include "core/GamePrefs.h"
#include "core/SceneLinks.h"
#include "persistence/StoredKeys.h"
#include "player/Korvan.h"
#include "run/GameVars.h"
#include "run/Manager.h"

namespace relvano {
namespace {

std::string slot() {
    return GameVars::instance ? GameVars::instance->saveFileName : std::string();
}

} // namespace

void Tutorials::describe(eng::Describer& d) {
    d.op("EnableTutorialBySlot", &Tutorials::EnableTutorialBySlot);
    d.op("DisableAllTutorials", &Tutorials::DisableAllTutorials);
    d.op("SaveAllTutorialIsFinished", &Tutorials::SaveAllTutorialIsFinished);
    d.op("EnableMovePositionTutorial", &Tutorials::EnableMovePositionTutorial);
    d.op("hideMoveTutorial", &Tutorials::hideMoveTutorial);
    d.field("allTutorialIsFinished", allTutorialIsFinished);
}

void Tutorials::start() {
    const eng::PrefsStore& prefs = gamePrefs(runtime());
    const std::string s = slot();
    allTutorialIsFinished =
        prefs.getInt(s + "AllTutorialIsFinish") == 1 || prefs.getString(keyIsFirstTry(s)) == "no";
}

void Tutorials::EnableTutorialBySlot(int index) {
    if (allTutorialIsFinished) return;
    for (eng::SceneObject* o : tutorialGameObjs)
        hide(o);
    if (index >= 0 && index < static_cast<int>(tutorialGameObjs.size()))
        show(tutorialGameObjs[static_cast<std::size_t>(index)]);
}

void Tutorials::DisableAllTutorials() {
    if (allTutorialIsFinished) return;
    for (eng::SceneObject* o : tutorialGameObjs)
        hide(o);
}

void Tutorials::SaveAllTutorialIsFinished() {
    if (allTutorialIsFinished) return;
    allTutorialIsFinished = true;
    gamePrefs(runtime()).setInt(slot() + "AllTutorialIsFinish", 1);
}

namespace {

// The run is being played: not paused, not over, not on the menu.
bool runPlaying() {
    const Manager* m = Manager::instance;
    const GameVars* g = GameVars::instance;
    return m && g && m->IS_ON_LIVE_GAME && !m->gameIsPaused && !g->isGameOver;
}

bool playerMoving() {
    const Korvan* k = Korvan::instance;
    return k && (k->leftButtonIsPressed || k->rightButtonIsPressed || k->movingForward || k->movingBackward);
}

} // namespace

void Tutorials::EnableMovePositionTutorial() {
    // Due after the run has ended (or while the player already walks), it has nothing to teach.
    if (!runPlaying() || playerMoving()) return;
    moveHintWanted_ = true;
    cancelInvoke("hideMoveTutorial");
    invoke("hideMoveTutorial", kMoveHintSeconds);
    show(inGameMoveTutorial);
}

void Tutorials::hideMoveTutorial() {
    moveHintWanted_ = false;
    hide(inGameMoveTutorial);
}

void Tutorials::update() {
    if (!moveHintWanted_) return;
    const Manager* m = Manager::instance;
    const GameVars* g = GameVars::instance;
    // A run that ended (game over, back to the menu) takes the hint with it; a pause hides it
    // until the game resumes, with the rest of its time still to come.
    if (!m || !g || !m->IS_ON_LIVE_GAME || g->isGameOver || playerMoving()) {
        hideMoveTutorial();
        return;
    }
    if (m->gameIsPaused == isShown(inGameMoveTutorial)) {
        if (m->gameIsPaused)
            hide(inGameMoveTutorial);
        else
            show(inGameMoveTutorial);
    }
}

} // namespace relvano
