// A small headless world for the player: the run state, the game manager, the station, the
// character manager, the virus fog and the player built as the game scene builds it, plus
// stand-ins for a zombie, a duck, a passenger and a bonus bag that answer by the names the player
// uses. Steps frames of 1/60 s.
#pragma once

#include "engine/Collider2D.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "journey/Station.h"
#include "journey/VirusFog.h"
#include "player/CharacterManager.h"
#include "player/CharacterTimelines.h"
#include "player/Korvan.h"
#include "player/PlayerBuilder.h"
#include "player/WeaponPoints.h"
#include "player/WeaponProperties.h"
#include "player/WeaponTemplates.h"
#include "run/GameVars.h"
#include "run/Manager.h"
#include "scene/WeaponContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace relvano::test {

// Answers as a zombie does: its described state, its bat hit and its alert.
class Enemy final : public eng::Component {
    ENG_COMPONENT(Enemy)
public:
    void describe(eng::Describer& d) override {
        d.field("isDead", isDead);
        d.field("distanceToPlayer", distanceToPlayer);
        d.op("baseBallBatHit", &Enemy::baseBallBatHit);
        d.op("activateAlert", &Enemy::activateAlert);
    }
    void baseBallBatHit() { ++batHits; }
    void activateAlert() { ++alerts; }

    bool isDead = false;
    float distanceToPlayer = 20.f;
    int batHits = 0;
    int alerts = 0;
};

// A pickup or passenger: counts the operations the player calls on it.
class Pickup final : public eng::Component {
    ENG_COMPONENT(Pickup)
public:
    void describe(eng::Describer& d) override {
        d.field("chosen", chosen);
        d.op("getIt", &Pickup::getIt);
        d.op("hitByYelma", &Pickup::hitByYelma);
        d.op("balikSaPool", &Pickup::balikSaPool);
    }
    void getIt() { ++collected; }
    void hitByYelma() { ++touched; }
    void balikSaPool() { ++returned; }

    int chosen = 0;
    int collected = 0;
    int touched = 0;
    int returned = 0;
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        GameVars::gameOverCount = 0;
        GameVars::isDoneInjectTutorial = false;
        std::vector<eng::Timeline> timelines;
        std::vector<std::string> problems;
        ASSERT_TRUE(loadAnimationTimelines(RELVANO_SOURCE_DIR, timelines, problems)) << problems.front();
        installTimelines(rt, timelines);
        for (const char* clip : {"aruy", "susGinuu", "soundBouncerZombie", "infectedYelma", "rington",
                                 "soundTutut", "injectionUse", "injectionUseDefault", "soundPlasticTab",
                                 "getTicket", "soundHealthBag", "soundSwing1", "soundSwing2"})
            rt.audio.registerClip(clip, 0.5f);

        eng::Scene& s = rt.scene();
        gv = &s.createObject("GameVars").addComponent<GameVars>();
        manager = &s.createObject("Manager").addComponent<Manager>();
        station = &s.createObject("Station").addComponent<Station>();
        characters = &s.createObject("CharacterManager").addComponent<CharacterManager>();
        // The weapon catalogue as the content has it, so equipping finds its records and points.
        WeaponCatalogueDef catalogue;
        std::vector<ContentProblem> contentProblems;
        ASSERT_TRUE(loadWeaponCatalogue(RELVANO_SOURCE_DIR, catalogue, contentProblems));
        weapons = &s.createObject("WeaponProperties").addComponent<WeaponProperties>();
        weapons->weapons = catalogue.weapons;
        weapons->weaponTestIndex = catalogue.weaponTestIndex;
        fog = &s.createObject("VirusFog").addComponent<VirusFog>();
        fog->fog = &s.createObject("fog", nullptr, false);
        gv->cannonDuckGmObj = &s.createObject("cannonDuck", nullptr, false);
        manager->buttonUseInjection = &s.createObject("buttonUseInjection", nullptr, false);
        manager->buttonUseMask = &s.createObject("buttonUseMask", nullptr, false);
        controls = &s.createObject("controls");
        wirePlayerControls(controls, manager->buttonUseInjection, manager->buttonUseMask);
        korvan = &buildPlayer(s);
        buildWeaponEffects(*korvan);
        buildWeaponPointContainers(korvan->gameObject(), catalogue.points, catalogue.weapons);
        gv->korvan = korvan;
        frames(1);

        // A live run in the moving train, as the run start leaves it: none of the launch's own
        // steps (the intro, putting the last used character back on the player) comes after it.
        manager->cancelInvoke();
        manager->IS_ON_LIVE_GAME = true;
        manager->gameIsPaused = false;
        gv->isGameOver = false;
        gv->canBaseBallHitSounds = true;
        korvan->life = 1.f;
        korvan->moveSpeed = 0.07f;
        korvan->moveSpeedBackward = 0.07f * 1.12f;
        korvan->reset();
        manager->origLife = korvan->originalLife;
        rt.audio.clearPlayed();
    }

    void TearDown() override { rt.scene().clearForSceneChange(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.frame(1.f / 60.f);
    }
    void advance(double seconds) {
        const double until = rt.time.time + seconds;
        while (rt.time.time + 1e-9 < until)
            rt.frame(1.f / 60.f);
    }
    void press(const char* control) {
        rt.input.queuePress(control);
        frames(1);
    }
    void release(const char* control) {
        rt.input.queueRelease(control);
        frames(1);
    }

    float x() const { return korvan->transform().position().x; }
    const std::string& sequence() const { return korvan->reel()->currentSequence(); }
    int plays(const char* clip) const {
        int n = 0;
        for (const std::string* p : rt.audio.played())
            if (*p == clip) ++n;
        return n;
    }

    // A live zombie tagged "enemy" at world x, at the given distance from the player point.
    Enemy& zombie(float atX, float distance = 20.f) {
        eng::SceneObject& o = rt.scene().createObject("enemyThief");
        o.setTag("enemy");
        o.transform().setPosition({atX, -1.9f, 0.f});
        Enemy& e = o.addComponent<Enemy>();
        e.distanceToPlayer = distance;
        return e;
    }

    // An object with a trigger box laid over the player's contact box.
    Pickup& pickup(const char* name, const char* tag = nullptr) {
        eng::SceneObject& o = rt.scene().createObject(name);
        if (tag) o.setTag(tag);
        // On the character's figure, where its contact zone is.
        o.transform().setPosition(korvan->gameObject().findChild("Yelma")->transform().position());
        o.addComponent<eng::Collider2D>(eng::Vec2{0.5f, 0.5f}, eng::Vec2{}, true);
        return o.addComponent<Pickup>();
    }

    eng::Runtime rt;
    GameVars* gv = nullptr;
    Manager* manager = nullptr;
    Station* station = nullptr;
    CharacterManager* characters = nullptr;
    WeaponProperties* weapons = nullptr;
    VirusFog* fog = nullptr;
    eng::SceneObject* controls = nullptr;
    Korvan* korvan = nullptr;
};

} // namespace relvano::test
