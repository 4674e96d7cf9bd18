// A car small enough to watch passengers, ducks and bags in: the run state, the manager, the
// journey's counters with a station list, the weapon catalogue, the sound system, a floor, the
// platform's passenger point, and the pool filled from the repository's own table (so every copy
// is built as the game builds it).
#pragma once

#include "audio/SoundSystem.h"
#include "core/ObjectPool.h"
#include "enemies/ZombieTemplates.h"
#include "journey/Station.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "scene/PoolTemplates.h"
#include "scene/SceneBuilders.h"
#include "survivors/SurvivorTemplates.h"

#include "engine/Audio.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace relvano::test {

class SurvivorFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
        std::vector<ContentProblem> problems;
        ASSERT_TRUE(loadGameContent(RELVANO_SOURCE_DIR, content, problems)) << problems.front().message;
        // The sounds the build made, so what plays is recorded.
        eng::registerClipFolder(rt.audio,
                                std::filesystem::path(RELVANO_BINARY).parent_path() / "assets" / "audio");
        eng::Scene& s = rt.scene();
        registerPoolTemplates(s, content.pool);
        configureEnemyLayers(rt.physics);
        configurePickupLayers(rt.physics);
        vars = &s.createObject("GameVars").addComponent<GameVars>();
        manager = &s.createObject("Manager").addComponent<Manager>();
        station = &s.createObject("Station").addComponent<Station>();
        station->eachStationProperties = content.stations.eachStationProperties;
        weapons = &s.createObject("WeaponProperties").addComponent<WeaponProperties>();
        weapons->weapons = content.weapons.weapons;
        s.createObject("SoundSystem").addComponent<SoundSystem>();
        floor = &s.createObject("background");
        floor->transform().setPosition({0.f, -4.2f, 0.f});
        floor->addComponent<eng::Collider2D>(eng::Vec2{60.f, 1.f});
        floor->setTag("land");
        genPoint = &s.createObject("survivorGenPoint");
        genPoint->setTag("survivorGenPoint");
        genPoint->transform().setPosition({0.f, 0.f, 0.f});
        pool = &s.createObject("Pool").addComponent<ObjectPool>();
        for (const PoolKindDef& k : content.pool.kinds)
            pool->objectTemplates.push_back(k.name);
        pool->amountToBuffer = content.pool.amountToBuffer();
        pool->START_ME();
        // Past the managers' start-up (the lifetime statistics load at 0.1 s).
        advance(0.2);
        vars->groundSpeed = 0.1f;
        vars->stopGroundSpeed = false;
        manager->IS_ON_LIVE_GAME = true;
    }

    void TearDown() override {
        rt.scene().clearForSceneChange();
        eng::Log::setEcho(true);
    }

    void advance(double seconds) {
        const double until = rt.time.time + seconds - 1e-6;
        while (rt.time.time < until)
            rt.frame(kFrame);
    }

    template <class T> T& request(std::string_view kind, eng::Vec2 at) {
        eng::SceneObject* o = pool->GetObjectForType(kind, true, at, 0);
        EXPECT_NE(o, nullptr) << kind;
        return *o->getComponent<T>();
    }

    // The active objects with this tag.
    std::vector<eng::SceneObject*> tagged(std::string_view tag) {
        std::vector<eng::SceneObject*> out;
        rt.scene().findAllWithTag(tag, out);
        return out;
    }

    bool played(std::string_view clip) const {
        for (const std::string* p : rt.audio.played())
            if (p && *p == clip) return true;
        return false;
    }

    bool logged(std::string_view text) const {
        for (const std::string& line : eng::Log::lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Every passenger kind allowed at the station the train is heading to, or the listed ones.
    void allowKinds(bool girl, bool fat, bool watchman) {
        SurvivorLevelProperties& s =
            station->eachStationProperties[static_cast<std::size_t>(station->stage_num)].SURVIVOR;
        s.survivorGirl = girl;
        s.survivorFat = fat;
        s.survivorWatchGuy = watchman;
    }

    GameContent content;
    eng::Runtime rt;
    GameVars* vars = nullptr;
    Manager* manager = nullptr;
    Station* station = nullptr;
    WeaponProperties* weapons = nullptr;
    ObjectPool* pool = nullptr;
    eng::SceneObject* floor = nullptr;
    eng::SceneObject* genPoint = nullptr;
};

} // namespace relvano::test
