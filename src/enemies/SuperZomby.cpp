/*
 * Carries a boss from being shown to being hidden again. awake keeps the configured life and
 * speed; each onEnable restores them and sets the start x. From then on fixedUpdate adds speed to
 * x, while update watches x for the points where a boss stops or leaves. Damage, handled in
 * SuperZombyContacts.cpp, ends in GotoDeadAnimation, whose isDead flag halts the movement. Leaving
 * and dying both finish in DisableMe, so the same object can be shown again later.
 */
#include "enemies/SuperZomby.h"

#include "audio/SoundSystem.h"
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "enemies/Dila.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Collider2D.h"
#include "engine/FrameAnimation.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace relvano {

namespace {

// The start values are written to local x, while the stop and gone values are compared with world
// x, so the two agree only under a parent that adds no offset or scale along x.
constexpr float kTankStartX = 23.f;
constexpr float kWitchStartX = 15.5f;
constexpr float kDilaStartX = 17.f;
constexpr float kDilaStopX = 8.15f;
constexpr float kDilaGoneX = 18.f;
constexpr float kTankGoneX = -16.f;
constexpr float kWitchGoneX = -13.f;
constexpr float kHiddenAfterDeath = 2.5f;

} // namespace

void SuperZomby::describe(eng::Describer& d) {
    d.op("minusLife", &SuperZomby::consoleMinusLife);
    d.op("CheckWitchBat", &SuperZomby::CheckWitchBat);
    d.op("GotoAngryWitchAnimation", &SuperZomby::GotoAngryWitchAnimation);
    d.op("GotoDeadAnimation", &SuperZomby::GotoDeadAnimation);
    d.op("ZombyDilaGoBack", &SuperZomby::ZombyDilaGoBack);
    d.op("ShowHabaDila", &SuperZomby::ShowHabaDila);
    d.op("DisableMe", &SuperZomby::DisableMe);
    d.op("tankFootsteps1", &SuperZomby::tankFootsteps1);
    d.op("tankFootsteps2", &SuperZomby::tankFootsteps2);
    d.op("PlayTankEntrance", &SuperZomby::PlayTankEntrance);
    d.op("PlayTankBreath", &SuperZomby::PlayTankBreath);
    d.field("origLife", origLife);
    d.field("origSpeed", origSpeed);
    d.field("life", life);
    d.field("isDead", isDead);
    d.field("speed", speed);
    d.field("kind", kind);
    d.field("isTank", isTank);
    d.field("isWitch", isWitch);
    d.field("isDila", isDila);
    d.field("isNaGranadaNa", isNaGranadaNa);
    d.field("isOnFire", isOnFire);
    d.field("isAngryNa", isAngryNa);
    d.field("isHabaDila", isHabaDila);
    d.field("isShowingDila", isShowingDila);
    d.field("isAboNa", isAboNa);
    d.field("distanceToPlayer", distanceToPlayer);
}

void SuperZomby::consoleMinusLife(bool isBullet, bool isLaserBeem) {
    // Null is accepted here because minusLife ignores its projectile argument.
    minusLife(isBullet, nullptr, isLaserBeem);
}

void SuperZomby::awake() {
    myTransform_ = &transform();
    // These copies must be taken before the first onEnable, which overwrites life and speed from
    // them. The three flags below are derived once, so changing kind later does not change them.
    origLife = life;
    origSpeed = speed;
    isTank = kind == Kind::tank;
    isWitch = kind == Kind::witch;
    isDila = kind == Kind::dila;
    if (isTank && myReelSpriteAnim) {
        myReelSpriteAnim->addFrameTrigger(kTankFoot1Frame, "tankFootsteps1", &gameObject());
        myReelSpriteAnim->addFrameTrigger(kTankFoot2Frame, "tankFootsteps2", &gameObject());
    }
}

void SuperZomby::start() {
    // Three neighbouring frames, 85 to 87, call the same method, which ignores a call while the
    // tongue's object is already shown.
    if (isDila && myReelSpriteAnim)
        for (int frame : kDilaTongueFrames)
            myReelSpriteAnim->addFrameTrigger(frame, "ShowHabaDila", &gameObject());
}

void SuperZomby::onEnable() {
    // minusLife switches the colliders off when it kills a boss, so without this a boss shown
    // again could not be touched or hit.
    setColliders(true);
    isDead = false;
    life = origLife;
    speed = origSpeed;
    play("walk", true);
    hide(fireSprite);
    isAngryNa = false;
    isHabaDila = false;
    isAboNa = false;
    // Only x is replaced further down; y and z stay as the scene placed them.
    eng::Vec3 p = myTransform_->localPosition();
    if (isWitch) {
        if (SoundSystem::instance) SoundSystem::instance->playWitchCry();
        p.x = kWitchStartX;
    } else if (isTank) {
        p.x = kTankStartX;
        runtime().audio.play("soundTankArrival", 2.f);
        invoke("PlayTankEntrance", 3.f);
        invoke("PlayTankBreath", 5.f);
    } else if (isDila) {
        // Undoes the mirroring from ZombyDilaGoBack, or the next entrance would be made facing the
        // wrong way.
        eng::Vec3 s = myTransform_->localScale();
        s.x = 1.f;
        myTransform_->setLocalScale(s);
        if (dilaScript) dilaScript->ResetMe();
        p.x = kDilaStartX;
        runtime().audio.play("soundZombyDilaEntrance", 3.3f);
    }
    myTransform_->setLocalPosition(p);
}

void SuperZomby::onDisable() {
    if (isWitch) stopWitchCry();
    // The footstep sounds of a tank that is gone would still be heard.
    cancelInvoke("PlayTankEntrance");
    cancelInvoke("PlayTankBreath");
}

void SuperZomby::fixedUpdate() {
    const Manager* m = Manager::instance;
    const GameVars* g = GameVars::instance;
    if (!m || !m->IS_ON_LIVE_GAME || (g && g->isGameOver) || isDead) return;
    eng::Vec3 p = myTransform_->localPosition();
    // speed is a distance per physics step, not per second: at the default -0.03, the 39 units
    // from the tank's start at 23 to -16 take about 1300 steps.
    p.x += speed;
    myTransform_->setLocalPosition(p);
}

void SuperZomby::update() {
    const float x = myTransform_->position().x;
    if (isDila) {
        // isHabaDila makes the stop happen once per appearance. It stays set on the way out,
        // because the walk back begins at or below 8.15 and would otherwise count as a new arrival
        // and be halted at once.
        if (!isHabaDila && x <= kDilaStopX) {
            play("dila", false);
            isHabaDila = true;
            speed = 0.f;
        } else if (speed > 0.f && x >= kDilaGoneX) {
            dilaLeaves();
        }
    } else if (isTank) {
        if (x <= kTankGoneX) DisableMe();
    } else if (isWitch) {
        if (x <= kWitchGoneX) witchLeaves();
    }
}

void SuperZomby::dilaLeaves() {
    scheduleDilaReturn();
    DisableMe();
}

void SuperZomby::witchLeaves() {
    stopWitchCry();
    GameVars* g = GameVars::instance;
    eng::PrefsStore& prefs = gamePrefs(runtime());
    const std::string key = keyWitchDoneCalamba(g ? g->saveFileName : std::string());
    // Any stored value but 0 counts as walked past, so the card is used once per save.
    if (prefs.getInt(key) == 0 && LabasStationGame::instance) LabasStationGame::instance->UseSundoCard();
    // Set only after the read above; the other way round, the card would never be used.
    prefs.setInt(key, 1);
    DisableMe();
}

void SuperZomby::scheduleDilaReturn() {
    const Station* st = Station::instance;
    GameVars* g = GameVars::instance;
    if (!st || !g || st->eachStationProperties.empty()) return;
    // The stretch's record is the previous station's; at the first station there is none before
    // it, so its own record stands in.
    const std::size_t last = st->eachStationProperties.size() - 1;
    // With 10 records, stage 4 reads index 3, stages 0 and 1 read index 0, and stage 15 is held at
    // index 9. max comes before the cast so that a negative number cannot turn into a huge
    // unsigned index.
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(st->stage_num - 1, 0)), last);
    const StationLevelProperties& rec = st->eachStationProperties[index];
    if (!rec.hasDila) return;
    // An interval of 30 gives a delay of about 18 to 20 seconds. One of 5 would come out negative,
    // which the max below turns into 0.
    const float delay =
        static_cast<float>(rec.dilaApearEverySec) + static_cast<float>(kelmoTools::randomInt(-12, -10));
    // The call is queued on GameVars and not on this boss, whose own object is hidden right away
    // or shortly after.
    g->invoke("ShowAttackEnemyDilaNow", std::max(delay, 0.f));
}

void SuperZomby::GotoDeadAnimation() {
    play("dead", false);
    // From here on fixedUpdate leaves the body where it fell.
    isDead = true;
    if (isDila) {
        if (dilaScript) dilaScript->ResetMe();
        scheduleDilaReturn();
        runtime().audio.play("soundDilaDead", 2.5f);
    }
    if (isTank) runtime().audio.play("sounTankDead", 1.f);
    // A tank killed within 5 seconds of its entrance still has at least one of these sounds
    // pending.
    cancelInvoke("PlayTankBreath");
    cancelInvoke("PlayTankEntrance");
    invoke("DisableMe", kHiddenAfterDeath);
}

void SuperZomby::ZombyDilaGoBack() {
    eng::Vec3 s = myTransform_->localScale();
    s.x = -1.f;
    myTransform_->setLocalScale(s);
    // Reverses the direction and speeds it up: -0.03 becomes about 0.07 per step. The positive
    // sign is also what lets update send dila off once x reaches 18.
    speed = origSpeed * -2.33f;
}

void SuperZomby::ShowHabaDila() {
    if (!dilaScript || isShown(&dilaScript->gameObject())) return;
    dilaScript->StartHabaDila();
}

void SuperZomby::DisableMe() {
    gameObject().setActive(false);
}

void SuperZomby::tankFootsteps1() {
    runtime().audio.play("tankFoot1", 1.f);
}

void SuperZomby::tankFootsteps2() {
    runtime().audio.play("tankFoot2", 1.f);
}

void SuperZomby::PlayTankEntrance() {
    runtime().audio.play("soundTankEntrance", 1.f);
}

void SuperZomby::PlayTankBreath() {
    runtime().audio.play("sounTankeBreath", 1.f);
}

void SuperZomby::play(const char* sequence, bool loop) {
    if (myReelSpriteAnim) myReelSpriteAnim->play(sequence, loop);
}

void SuperZomby::setColliders(bool on) {
    // Goes through all components because a boss may carry several colliders, and getComponent
    // would return just one.
    for (const auto& c : gameObject().components())
        if (auto* box = dynamic_cast<eng::Collider2D*>(c.get())) box->setEnabled(on);
}

void SuperZomby::stopWitchCry() {
    if (SoundSystem::instance) SoundSystem::instance->StopWitchCry();
}

} // namespace relvano
