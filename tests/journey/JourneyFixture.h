// A live run with nothing spawning on its own, so a test sees only the stop cycle it drives.
#pragma once

#include "core/GameFixture.h"
#include "core/ObjectPool.h"
#include "journey/Station.h"
#include "journey/TrainBox.h"
#include "journey/TrainSwitchManager.h"
#include "player/Korvan.h"
#include "run/Manager.h"

#include "engine/Scene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace relvano::test {

class JourneyTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The clips a stop plays, so the runtime records them.
        for (const char* clip :
             {"soundTrainApproaching", "PadatingNaSaStation", "doorOpenSound", "doorCloseSound", "soundClose",
              "chattingVoiceSurvivor", "music_station", "music_gameplay", "music_finalStretch",
              "paparatingNaSa", "magbgayanLmanangPo"})
            rt.audio.registerClip(clip, 1.f);
        toMainMenu();
    }

    // Starts a run at this station with this best station, with no zombie waves, passengers or
    // ducks of the ride itself.
    void startAt(int stage, int best = 0) {
        gv().overAllBestStation = best;
        station().samp_stagenum = stage;
        startRun();
        quiet();
    }

    void quiet() {
        // The zombies a stop brings walk in through the door and bite; the player outlasts them,
        // so a test sees the stop run to its end rather than a game over.
        if (Korvan::instance) {
            Korvan::instance->life = 1e6f;
            Korvan::instance->originalLife = 1e6f;
        }
        manager().origLife = 1e6f;
        for (const char* op : {"generateEnemies", "generateEnemyKiller", "generateEnemyPolice",
                               "generateEnemyThief", "generateSurvivor", "genSur", "generateDuck"})
            gv().cancelInvoke(op);
        station().cancelInvoke("PHONE_APEARANCE");
        station().cancelInvoke("generateSmartPhone");
    }

    // Prepares the stop ahead now and runs until a car brakes for it; returns the game time then.
    double brake() {
        station().cancelInvoke("HINTO_SA_STATION");
        station().HINTO_SA_STATION();
        for (int i = 0; i < 3000 && !station().CURRENTLY_ON_STATION; ++i)
            frames(1);
        EXPECT_TRUE(station().CURRENTLY_ON_STATION) << "no car braked";
        return rt.time.time;
    }

    bool played(const std::string& clip) const {
        const auto& list = rt.audio.played();
        return std::any_of(list.begin(), list.end(), [&](const std::string* c) { return *c == clip; });
    }

    std::vector<TrainBox*> cars() {
        std::vector<eng::SceneObject*> objects;
        rt.scene().findAllWithTag("train", objects);
        std::vector<TrainBox*> out;
        for (eng::SceneObject* o : objects)
            if (auto* box = o->getComponent<TrainBox>(); box && !box->notIncluded) out.push_back(box);
        return out;
    }

    Station& station() { return *Station::instance; }
    StationLevelProperties& rec(int i) {
        return station().eachStationProperties[static_cast<std::size_t>(i)];
    }
    ObjectPool& pool() { return *ObjectPool::instance; }
    TrainSwitchManager& livery() { return *TrainSwitchManager::instance; }
};

} // namespace relvano::test
