// A game scene small enough to watch zombies in: the run state, the manager, the player with
// its bite zone "Yelma", and the pool filled with the zombie and gore templates.
#pragma once

#include "core/ObjectPool.h"
#include "enemies/Enemy.h"
#include "enemies/ZombieTemplates.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "player/Korvan.h"
#include "player/WeaponProperties.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace relvano::test {

class ZombieFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    // The player stands here, so the player point is (-7, 2.06).
    static constexpr float kPlayerX = 0.f;
    static constexpr float kZombieY = 2.06f;

    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Scene& s = rt.scene();
        registerEnemyTemplates(s);
        configureEnemyLayers(rt.physics);
        vars = &s.createObject("GameVars").addComponent<GameVars>();
        manager = &s.createObject("Manager").addComponent<Manager>();
        eng::SceneObject& body = s.createObject("Korvan");
        body.transform().setPosition({kPlayerX, kZombieY, 0.f});
        player = &body.addComponent<Korvan>();
        // The catalogue's entry 0 is the bat.
        WeaponSpecs bat;
        bat.damage = 10.f;
        s.createObject("WeaponProperties").addComponent<WeaponProperties>().weapons.push_back(bat);
        pool = &s.createObject("Pool").addComponent<ObjectPool>();
        // Ducks belong to another subsystem; a plain stand-in is enough to count the drop.
        s.registerTemplate("duckStation", [](eng::SceneObject& o) { o.setTag("duck"); });
        pool->objectTemplates = enemyTemplateNames();
        pool->objectTemplates.push_back("duckStation");
        for (const std::string& name : pool->objectTemplates)
            pool->amountToBuffer.push_back(name == "duckStation" ? 20 : name.starts_with("blood") ? 12 : 3);
        pool->START_ME();
        vars->korvan = player;
        // Past the managers' start-up (the lifetime statistics load at 0.1 s).
        advance(0.2);
        vars->groundSpeed = 0.1f;
        vars->overAllBestStation = 10; // no early-game boost unless a test asks for it
        setPlayerLife(100.f);
    }

    void TearDown() override { eng::Log::setEcho(true); }

    // Life and its cap, so bites can be counted for a long while.
    void setPlayerLife(float life) {
        player->life = life;
        player->originalLife = life;
        manager->origLife = life;
    }

    // Runs frames until at least this much game time has passed.
    void advance(double seconds) {
        const double until = rt.time.time + seconds;
        while (rt.time.time < until)
            rt.frame(kFrame);
    }

    Enemy& spawn(std::string_view kind, eng::Vec2 at, bool fromDoor = false, bool strongArmor = false) {
        eng::SceneObject* o = pool->GetObjectForType(kind, true, at, 0, false, fromDoor, false, strongArmor);
        EXPECT_NE(o, nullptr) << kind;
        return *o->getComponent<Enemy>();
    }

    // A zombie past its first moments (no longer immune).
    Enemy& spawnReady(std::string_view kind, eng::Vec2 at) {
        Enemy& e = spawn(kind, at);
        advance(0.5);
        return e;
    }

    // The player's bite zone, a trigger box around the given point.
    eng::SceneObject& biteZone(eng::Vec2 center, eng::Vec2 size) {
        eng::SceneObject& o = rt.scene().createObject("Yelma");
        o.transform().setPosition({center.x, center.y, 0.f});
        o.addComponent<eng::Collider2D>(size, eng::Vec2{}, true);
        return o;
    }

    eng::Runtime rt;
    GameVars* vars = nullptr;
    Manager* manager = nullptr;
    Korvan* player = nullptr;
    ObjectPool* pool = nullptr;
};

} // namespace relvano::test
