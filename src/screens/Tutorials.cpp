#include "screens/Tutorials.h"

#include "core/GamePrefs.h"
#include "run/GameVars.h"
#include "core/SceneLinks.h"
#include "persistence/StoredKeys.h"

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

void Tutorials::EnableMovePositionTutorial() {
    show(inGameMoveTutorial);
}

} // namespace relvano
