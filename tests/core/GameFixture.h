// A headless game for tests: a runtime with the game scene built from the repository's content,
// stepped in frames of 1/60 s of real time.
#pragma once

#include "persistence/SaveSlot.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "scene/SceneBuilders.h"
#include "screens/Sponsor.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace relvano::test {

// Class-wide values live for the process; each test starts as a fresh launch.
inline void resetLaunchState() {
    GameVars::gameOverCount = 0;
    GameVars::isDoneInjectTutorial = false;
    GameVars::runsStarted = 0;
    GameVars::killsSinceLaunch = 0;
    Manager::isMute = false;
    sponsor::isOnGame = false;
    sponsor::hasInternetConnection = false;
}

class Headless {
public:
    Headless() {
        resetLaunchState();
        eng::Log::setEcho(false);
        eng::Log::clear();
        // As a headless run: online whatever the machine's network (a test that needs otherwise
        // installs its own platform).
        rt.platform().setReachability(eng::Platform::Reachability::Reachable);
    }
    ~Headless() {
        // Runs every object's onDestroy, so no class-wide instance outlives its scene.
        rt.scene().clearForSceneChange();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.frame(1.f / 60.f);
    }
    // Frames until this much game time has passed (the time scale must not be 0).
    void advance(double seconds) {
        const double until = rt.time.time + seconds;
        int guard = 0;
        while (rt.time.time + 1e-9 < until && ++guard < 10'000'000)
            rt.frame(1.f / 60.f);
    }

    eng::Runtime rt;
};

// The game scene straight away (no splash), with the content of the repository.
class GameSceneTest : public ::testing::Test, public Headless {
protected:
    void SetUp() override {
        // A save that has seen the first-launch story: launches go straight to the menu.
        rt.prefs().setInt(keyIsDoneShowingIntro(kReleaseSaveFileName), 1);
        prepare(rt.prefs());
        std::vector<ContentProblem> problems;
        ASSERT_TRUE(loadGameContent(RELVANO_SOURCE_DIR, content, problems)) << problems.front().message;
        buildGameScene(rt.scene(), content);
        frames(1);
    }

    // What the store holds before the launch (an earlier session's progress).
    virtual void prepare(eng::PrefsStore& /*prefs*/) {}

    GameVars& gv() { return *GameVars::instance; }
    Manager& manager() { return *Manager::instance; }
    // Past the pool's filling and the manager's hand-over to the main menu, to the tap-to-start.
    void toMainMenu() { advance(5.0); }
    void tap(const char* control) {
        rt.input.queueTap(control);
        frames(1);
    }
    // From the main menu: the start control, then the 1.5 s until the run is live.
    void startRun() {
        tap("start");
        advance(1.6);
    }

    GameContent content;
};

} // namespace relvano::test
