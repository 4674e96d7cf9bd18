// The game scene with a live run and a quiet car: no waves, pickups or station events, so a
// boss meets only what a test puts in front of it.
#pragma once

#include "core/GameFixture.h"

#include "enemies/Dila.h"
#include "enemies/SuperZomby.h"
#include "journey/Station.h"
#include "player/Korvan.h"

#include "engine/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string_view>

namespace relvano::test {

class BossFixture : public GameSceneTest {
protected:
    void SetUp() override {
        // Every clip the game synthesizes, so what plays is recorded by its bare name.
        std::ifstream recipes(std::string(RELVANO_SOURCE_DIR) + "/tools/sounds.json");
        const nlohmann::json sounds = nlohmann::json::parse(recipes);
        for (const auto& [name, recipe] : sounds.at("sounds").items())
            rt.audio.registerClip(name, 0.5f);
        GameSceneTest::SetUp();
        toMainMenu();
        startRun();
        gv().cancelInvoke();
        if (Station::instance) Station::instance->cancelInvoke();
        rt.audio.clearPlayed();
        eng::Log::clear();
    }

    SuperZomby& boss(eng::SceneObject* o) { return *o->getComponent<SuperZomby>(); }
    SuperZomby& show(eng::SceneObject* o) {
        o->setActive(true);
        return boss(o);
    }
    void putAt(SuperZomby& b, float x) {
        eng::Vec3 p = b.transform().position();
        p.x = x;
        b.transform().setPosition(p);
    }
    Korvan& player() { return *Korvan::instance; }
    // Where the player's figure and bite zone stand (left of the player's own position).
    float playerX() {
        const eng::SceneObject* zone = player().gameObject().findChild("Yelma");
        return zone ? zone->transform().position().x : player().transform().position().x;
    }
    // The player's own position, from which the player point (x - 7) is measured.
    float playerPositionX() { return player().transform().position().x; }

    int played(std::string_view clip) const {
        const auto& all = rt.audio.played();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const std::string* s) { return *s == clip; }));
    }
    int prefInt(std::string_view word) { return rt.prefs().getInt(gv().saveFileName + std::string(word)); }
};

} // namespace relvano::test
