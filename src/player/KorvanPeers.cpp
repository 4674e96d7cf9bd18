/*
 * Answers the player's questions about other subsystems by reading each manager through its
 * instance pointer, with a fixed fallback when that pointer is null. The plain queries hold no
 * state and look the manager up afresh on each call, so a result reflects the scene at that
 * moment. Zombies and operations called by name go through the components' class descriptions
 * instead, which spares this code their headers. Both callIfPresent overloads share callOne, which
 * does the lookup and the call.
 */
#include "player/KorvanPeers.h"

#include "audio/SoundSystem.h"
#include "core/GamePrefs.h"
#include "run/Manager.h"
#include "core/ObjectPool.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "journey/Cinematic.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "journey/VirusFog.h"
#include "player/CharacterManager.h"
#include "player/WeaponProperties.h"

namespace relvano::korvanPeers {

bool developmentBuild() {
    return Manager::instance && Manager::instance->isDevelopmentEnvironment;
}

bool currentlyOnStation() {
    return Station::instance && Station::instance->CURRENTLY_ON_STATION;
}

bool trainIsOnStop() {
    return Station::instance && Station::instance->trainIsOnStop;
}

int stageNum() {
    return Station::instance ? Station::instance->stage_num : 0;
}

int charKind() {
    return CharacterManager::instance ? CharacterManager::instance->CHAR_KIND : 0;
}

// The main handgun (catalogue entry 1) is the natural start weapon.
int weaponTestIndex() {
    return WeaponProperties::instance ? WeaponProperties::instance->weaponTestIndex : 1;
}

// Without a sound manager the runtime's own audio is stopped directly, so the request still takes
// effect.
void stopAllSounds(eng::Runtime& runtime) {
    if (SoundSystem::instance)
        SoundSystem::instance->StopAllSounds();
    else
        runtime.audio.stopAll();
}

void turnOffSubway() {
    if (SubwayManager::instance) SubwayManager::instance->TURN_OFF_SUBWAY();
}

// hasInstance() is asked first, so Instance() is reached only when a fog already exists.
eng::SceneObject* virusFog() {
    return VirusFog::hasInstance() ? VirusFog::Instance()->fog : nullptr;
}

eng::SceneObject* arrowGoInsideTrain() {
    return LabasStationGame::instance ? LabasStationGame::instance->arrowGoInsideTrain : nullptr;
}

eng::SceneObject* witchTipScreen() {
    return LabasStationGame::instance ? LabasStationGame::instance->witchTipScreen : nullptr;
}

eng::SceneObject* sundoCardIcon() {
    return LabasStationGame::instance ? LabasStationGame::instance->sundoCardIcon : nullptr;
}

eng::SceneObject* sirangTrainInside() {
    return Cinematic::instance ? Cinematic::instance->sirangTrainInside : nullptr;
}

// Only the first component whose class name is exactly "Enemy" is read. Without one the defaults
// stay, and a distance of 0 then means unknown rather than touching, so check isZombie before
// using the other values.
ZombieFacts zombieFacts(const eng::SceneObject& object) {
    ZombieFacts z;
    for (const auto& c : object.components()) {
        const eng::ClassInfo& info = c->classInfo();
        if (info.name() != "Enemy") continue;
        z.isZombie = true;
        // A field the class does not describe keeps its default. This one is read straight from
        // the boolean slot, so isDead has to stay described as a bool.
        if (const eng::FieldInfo* f = info.findField("isDead")) z.isDead = f->get(c.get()).b;
        if (const eng::FieldInfo* f = info.findField("distanceToPlayer"))
            z.distanceToPlayer = static_cast<float>(f->get(c.get()).asNumber());
        break;
    }
    return z;
}

namespace {

// The result and the error text are dropped; the caller learns only whether the operation was
// found and callOp returned true.
bool callOne(eng::Component& c, std::string_view op, std::span<const eng::Value> args) {
    const eng::OpInfo* info = c.classInfo().findOp(op);
    if (!info) return false;
    eng::Value result;
    std::string error;
    return eng::callOp(*info, &c, args, result, error);
}

} // namespace

// With three components of which two offer the operation, both are called and the count is 2,
// provided callOp returns true for each.
int callIfPresent(eng::SceneObject& object, std::string_view op, std::span<const eng::Value> args) {
    int called = 0;
    // By index: an operation may add a component to its own object.
    for (std::size_t i = 0; i < object.components().size(); ++i)
        if (callOne(*object.components()[i], op, args)) ++called;
    return called;
}

int callIfPresent(eng::Component* manager, std::string_view op, std::span<const eng::Value> args) {
    return manager && callOne(*manager, op, args) ? 1 : 0;
}

// The first match in component order wins. When nothing matches, out is left untouched, so a
// caller can preload it with a fallback.
bool readDescribedField(const eng::SceneObject& object, std::string_view field, eng::Value& out) {
    for (const auto& c : object.components()) {
        if (const eng::FieldInfo* f = c->classInfo().findField(field)) {
            out = f->get(c.get());
            return true;
        }
    }
    return false;
}

// Without a pool the object simply stays in the scene.
void returnToPool(eng::SceneObject& object) {
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(object);
}

void storeInt(eng::Runtime& runtime, const std::string& key, int value) {
    gamePrefs(runtime).setInt(key, value);
}

} // namespace relvano::korvanPeers
