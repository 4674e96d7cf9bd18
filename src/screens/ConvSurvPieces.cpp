// The popcorn game's pieces: the falling survivor and the ducks and bonus items it bursts into.
#include "screens/ConvertionSurvGame.h"

#include "audio/SoundSystem.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "core/SceneLinks.h"
#include "journey/Station.h"
#include "player/Upgrades.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace relvano {
namespace {

// Without a GameVars the best station counts as 0, for which duckRange starts from {6, 7}.
int bestStation() {
    return GameVars::instance ? GameVars::instance->overAllBestStation : 0;
}
int currentStation() {
    return Station::instance ? Station::instance->CURRENT_STATION_NUM : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// A falling survivor

void conv_surv::describe(eng::Describer& d) {
    d.op("poolMe", &conv_surv::poolMe);
    d.field("isDone", isDone);
}

// Survivors are pooled and come back as their last fall left them, so each enabling resets them.
// Gravity matters most: update sets it to 0 on the plate, and a reused survivor would otherwise
// hang in the air.
void conv_surv::onEnable() {
    isDone = false;
    for (eng::SceneObject* s : mySprite)
        hide(s);
    // An empty list would ask for a number from 0 to -1, hence the test.
    if (!mySprite.empty())
        show(mySprite[static_cast<std::size_t>(
            kelmoTools::cosmeticInt(0, static_cast<int>(mySprite.size()) - 1))]);
    transform().setLocalRotation(kelmoTools::cosmeticDecimal(0.f, 360.f));
    if (eng::Rigidbody2D* body = gameObject().getComponent<eng::Rigidbody2D>()) {
        body->setGravityScale(1.f);
        body->setVelocity({0.f, 0.f});
    }
    spinPending_ = true;
}

void conv_surv::update() {
    eng::Rigidbody2D* body = gameObject().getComponent<eng::Rigidbody2D>();
    if (spinPending_ && body && body->simulated()) {
        // Tumbling on the way down.
        body->setAngularVelocity(kelmoTools::cosmeticDecimal(-240.f, 240.f));
        spinPending_ = false;
    }
    // isDone makes the landing happen once. The body rests at or below kPlateY, so without the
    // flag each later frame would play the sound and schedule poolMe again.
    if (isDone || transform().position().y > kPlateY) return;
    if (ConvertionSurvGame::instance) ConvertionSurvGame::instance->playPlateSound();
    // It sits on the plate until it bursts.
    if (body) {
        body->setVelocity({0.f, 0.f});
        body->setAngularVelocity(0.f);
        body->setGravityScale(0.f);
    }
    invoke("poolMe", 0.33f);
    isDone = true;
}

// The rules run in order and a later match replaces an earlier one. Best 12 first gets {4, 5},
// then {15, 18}, yet at station 6 it ends with {11, 12}. Best 6 without the mask ends with {10,
// 13} whatever the station or try, because that test comes last.
conv_surv::DuckRange conv_surv::duckRange(int best, int station, bool firstTry, bool maskUnlocked) {
    DuckRange r{6, 7};
    if (best == 2)
        r = {7, 8};
    else if (best <= 3)
        r = {6, 7};
    else if (best == 4)
        r = {5, 6};
    else
        r = {4, 5};
    if (firstTry && station <= 2) r = {9, 10};
    if (best >= 14)
        r = {15, 20};
    else if (best >= 12)
        r = {15, 18};
    else if (best == 11)
        r = {13, 16};
    else if (best >= 9)
        r = {11, 12};
    else if (best >= 7)
        r = {9, 10};
    if (station == 6) r = {11, 12};
    if (best == 6 && !maskUnlocked) r = {10, 13};
    return r;
}

void conv_surv::poolMe() {
    ConvertionSurvGame* game = ConvertionSurvGame::instance;
    const int best = bestStation();
    const int station = currentStation();
    const bool firstTry =
        GameVars::gameOverCount <= 1 && Manager::instance && Manager::instance->isFirstTry == "yes";
    const bool mask = Upgrades::instance && Upgrades::instance->CheckIfMaskIsUnlock();
    const DuckRange range = duckRange(best, station, firstTry, mask);
    const eng::Vec3 p = transform().position();
    const eng::Vec2 at{p.x, p.y};

    // Each pass draws a fresh bound: lo + 1 to hi + 1 ducks.
    int n = 0;
    int r = kelmoTools::randomInt(range.lo, range.hi);
    // r is drawn again after every duck and compared with the count so far. For {6, 7} the first
    // seven ducks (n = 0 to 6) are certain, since r is at least 6; an eighth needs a 7 from the
    // draw made at n = 7. Wide ranges therefore lean towards their lower end: with {15, 20} each
    // duck after the sixteenth has to pass a new draw.
    while (r >= n) {
        if (game) game->playPopDuckSound();
        ObjectPool::take("duckConvSur", at); // an empty pool gives fewer ducks
        ++n;
        r = kelmoTools::randomInt(range.lo, range.hi);
    }

    if (game) {
        // The appeared counts live in the game, so the cap is shared by all its survivors. The
        // draw stands before the cap test and is made even when the cap is reached.
        if (kelmoTools::randomInt(1, 20) == 1 && game->apeared_medicKit < game->howManyBonusMedic) {
            ObjectPool::take("medicKit_pop", at);
            ++game->apeared_medicKit;
        }
        if (kelmoTools::randomInt(1, 12) == 1 && game->apeared_healthBag < game->howManyBonusHealthB) {
            ObjectPool::take("healthBag_pop", at);
            ++game->apeared_healthBag;
        }
        // The chance is one in 10 below best 4 and one in 18 from 4 on.
        if (kelmoTools::randomInt(1, best < 4 ? 10 : 18) == 1 &&
            game->apeared_injection < game->howManyBonusInjection) {
            ObjectPool::take("injection_pop", at);
            ++game->apeared_injection;
        }
    }
    ObjectPool::giveBack(gameObject());
}

// ---------------------------------------------------------------------------------------------
// A duck or a bonus item

void conv_sur_duck::describe(eng::Describer& d) {
    d.op("swipe", &conv_sur_duck::swipe);
    d.op("press", &conv_sur_duck::press);
    d.op("collectDuck", &conv_sur_duck::collectDuck);
    d.field("isBonusItem", isBonusItem);
    d.field("isGeted", isGeted);
    d.field("isDone", isDone);
}

// Undoes what startRising left on a reused piece: the collected flag and the kinematic body, which
// forces would not move.
void conv_sur_duck::onEnable() {
    isGeted = false;
    if (!rigidBody) rigidBody = gameObject().getComponent<eng::Rigidbody2D>();
    if (eng::Collider2D* c = gameObject().getComponent<eng::Collider2D>()) c->setEnabled(true);
    if (rigidBody) {
        rigidBody->setBodyType(eng::BodyType::Dynamic);
        rigidBody->setVelocity({0.f, 0.f});
    }
    // The burst's push waits for the body's first physics step.
    kickPending_ = true;
}

void conv_sur_duck::fixedUpdate() {
    if (!kickPending_ || !rigidBody || !rigidBody->simulated()) return;
    kickPending_ = false;
    rigidBody->addTorque(kelmoTools::randomDecimal(-90.f, 90.f));
    // The sideways push goes either way, but the vertical one is at least 133, so each piece is
    // thrown upwards first.
    rigidBody->addForce({kelmoTools::randomDecimal(-110.f, 110.f), kelmoTools::randomDecimal(133.f, 550.f)});
}

void conv_sur_duck::update() {
    eng::Transform& t = transform();
    // A collected piece skips the missed and pointer tests below, so the pointer cannot collect it
    // again on its way up.
    if (isGeted) {
        // Collected: it rises out of the picture at a steady speed, whatever the frame rate.
        eng::Vec3 p = t.position();
        p.y += kRiseSpeed * runtime().time.deltaTime;
        t.setPosition(p);
        if (p.y >= kGoneY) {
            isGeted = false;
            ObjectPool::giveBack(gameObject());
        }
        return;
    }
    if (t.position().y < kMissedY) {
        ObjectPool::giveBack(gameObject());
        return;
    }
    const eng::Collider2D* c = gameObject().getComponent<eng::Collider2D>();
    if (!c) return;
    const eng::Input& in = runtime().input;
    if (!in.pointerOver(*c)) return;
    if (in.pointerWentDown())
        press();
    else if (in.pointerMoved())
        swipe();
}

void conv_sur_duck::swipe() {
    const ConvertionSurvGame* game = ConvertionSurvGame::instance;
    // A bonus item ignores a swipe and has to be pressed, while a duck accepts both.
    if (isBonusItem || isGeted || (game && game->collectingIsOver())) return;
    collectDuck();
}

void conv_sur_duck::press() {
    ConvertionSurvGame* game = ConvertionSurvGame::instance;
    if (isGeted || (game && game->collectingIsOver())) return;
    if (!isBonusItem) {
        collectDuck();
        return;
    }
    // A bonus item counts for its kind by its name; an unknown one counts nothing.
    const std::string& name = gameObject().name();
    // These are the names poolMe takes from the pool; a renamed kind has to change in both places
    // or its bonus is not counted.
    if (game) {
        if (name == "medicKit_pop")
            ++game->bonus_medicKit;
        else if (name == "injection_pop")
            ++game->bonus_injection;
        else if (name == "healthBag_pop")
            ++game->bonus_healthBag;
    }
    if (SoundSystem* s = SoundSystem::instance) s->playAudioClip("soundBonus", 1.f, false);
    startRising();
}

void conv_sur_duck::startRising() {
    isGeted = true;
    if (rigidBody) {
        rigidBody->setVelocity({0.f, 0.f});
        rigidBody->setAngularVelocity(0.f);
        // Kinematic, so that gravity no longer pulls on the piece while update moves it by hand.
        rigidBody->setBodyType(eng::BodyType::Kinematic);
    }
}

// Makes no test of its own: swipe and press check isGeted and collectingIsOver before they call
// it.
void conv_sur_duck::collectDuck() {
    if (SoundSystem* s = SoundSystem::instance) s->playAudioClip("soundBadge", 1.f, false);
    startRising();
    if (ConvertionSurvGame* game = ConvertionSurvGame::instance) game->addDucks();
    AddAditionalDuckDependsOnLevel();
}

// A result of n above 1 means a chance of one in n. Station 7 is tested before best, so best 12
// gives 3 there but 2 at other stations.
int conv_sur_duck::levelBonusOdds(int best, int station) {
    if (station == 7) return 3;
    if (best < 6) return 0;
    if (best == 6) return 7;
    if (best == 7) return 6;
    if (best <= 9) return 4;
    if (best <= 11) return 3;
    if (best <= 13) return 2;
    return 1;
}

void conv_sur_duck::AddAditionalDuckDependsOnLevel() {
    ConvertionSurvGame* game = ConvertionSurvGame::instance;
    if (!game) return;
    const int best = bestStation();
    const int station = currentStation();
    const int odds = levelBonusOdds(best, station);
    // Odds of 0 or 1 always pass.
    auto draw = [odds] { return odds <= 1 || kelmoTools::randomInt(1, odds) == 1; };
    // Each further draw is made only if the one before it passed. Away from station 7, best 10 has
    // odds of 3: one in 3 for a first extra call, one in 9 for a second and one in 27 for a third.
    // Best 5 has odds of 0, so two calls are certain and the best > 9 test stops the third.
    if (draw()) {
        game->addDucks();
        if (draw()) {
            game->addDucks();
            if (best > 9 && draw()) game->addDucks();
        }
    }
    // These do not depend on the draws: station 7 gets both calls, later stations only the first.
    if (station >= 7) game->addDucks3x();
    if (station == 7) game->addDucks7x();
}

} // namespace relvano
