/*
 * Stateless functions that look up the game's singletons afresh on each call and turn a null one
 * into a neutral answer. gameVars() and manager() are different: they hand back the raw pointer,
 * null included. The player is reached through GameVars::korvan, so without GameVars there is no
 * player either. Some members of the manager and the player are looked up by name before use, and
 * a missing one counts as nothing to do. Random draws have two sources: kelmoTools, and the
 * runtime's separate cosmetic generator.
 */
#include "enemies/ZombieWorld.h"

#include "run/GameVars.h"
#include "core/KelmoTools.h"
#include "run/Manager.h"
#include "core/ObjectPool.h"
#include "enemies/Enemy.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "journey/Station.h"
#include "player/Korvan.h"
#include "player/WeaponProperties.h"

#include <vector>

namespace relvano::zw {

GameVars* gameVars() {
    return GameVars::instance;
}
Manager* manager() {
    return Manager::instance;
}

int randomInt(int min, int max) {
    return kelmoTools::randomInt(min, max);
}
float randomDecimal(float min, float max) {
    return kelmoTools::randomDecimal(min, max);
}

int cosmeticInt(int min, int max) {
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt) return min;
    // The integer range leaves out its upper end, hence the + 1: cosmeticInt(1, 3) draws from
    // range(1, 4) and gives 1, 2 or 3. max must stay below the largest int, or the sum overflows.
    return rt->cosmeticRandom.range(min, max + 1);
}

float cosmeticDecimal(float min, float max) {
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt) return min;
    return rt->cosmeticRandom.range(min, max);
}

eng::SceneObject* request(std::string_view kind, eng::Vec2 at) {
    ObjectPool* pool = ObjectPool::instance;
    return pool ? pool->GetObjectForType(kind, true, at, 0) : nullptr;
}

void giveBack(eng::SceneObject& object) {
    if (ObjectPool* pool = ObjectPool::instance)
        pool->PoolObject(object);
    else
        object.setActive(false);
}

void scrollMove(eng::Transform& t, float factor) {
    if (GameVars* g = GameVars::instance) g->globalMoveX(t, factor);
}

bool stopGroundSpeed() {
    return GameVars::instance && GameVars::instance->stopGroundSpeed;
}
bool isGameOver() {
    return GameVars::instance && GameVars::instance->isGameOver;
}

bool doorIsOpen() {
    return Station::instance && Station::instance->DOOR_IS_OPEN;
}
// A result of 0 can also mean that there is no Station.
int stageNum() {
    return Station::instance ? Station::instance->stage_num : 0;
}
// The number alone is not enough: with CURRENT_STATION_NUM at 3 and trainIsOnStop false, asking
// for 3 still gives false.
bool stoppedAtStation(int number) {
    return Station::instance && Station::instance->CURRENT_STATION_NUM == number &&
           Station::instance->trainIsOnStop;
}

namespace {

// The manager's combo windows are reached by name, so a manager without them yet stays quiet.
void callManager(std::string_view op) {
    Manager* m = Manager::instance;
    if (m && m->classInfo().findOp(op)) m->call(op);
}

} // namespace

void countKillForCombo() {
    callManager("comboChecker");
}
void countHeadshotForCombo() {
    callManager("headShotChecker");
}

// A player at (3, 1) gives (-4, 1). On false, out is left untouched, so test the result before
// using it.
bool playerPoint(eng::Vec2& out) {
    GameVars* g = GameVars::instance;
    if (!g || !g->korvan) return false;
    const eng::Vec3 p = g->korvan->transform().position();
    out = {p.x - 7.f, p.y};
    return true;
}

namespace {

Korvan* player() {
    return GameVars::instance ? GameVars::instance->korvan : nullptr;
}

} // namespace

// Reads the flag by its field name and takes the value as a bool; a player class without that
// field counts as not batting.
bool playerIsBatting() {
    Korvan* k = player();
    if (!k) return false;
    const eng::FieldInfo* f = k->classInfo().findField("isBattingOnAction");
    return f && f->get(k).b;
}

float playerLife() {
    Korvan* k = player();
    return k ? k->life : 1.f;
}

void playerBatHitSound() {
    // By name: the player's sound is part of its own firing code, which may not have it yet.
    Korvan* k = player();
    if (k && k->classInfo().findOp("baseBallHitSound")) k->call("baseBallHitSound");
}

// The bat is found by position, so it must stay first in the catalogue. The empty check matters
// because front() on an empty vector is undefined.
float batDamage() {
    const WeaponProperties* w = WeaponProperties::instance;
    return w && !w->weapons.empty() ? w->weapons.front().damage : 0.f;
}

int enemyCount() {
    return GameVars::instance ? GameVars::instance->GetEnemyCount() : 0;
}

int countTag(eng::Scene& scene, std::string_view tag) {
    return scene.countWithTag(tag);
}

void setColliders2D(eng::SceneObject& o, bool on) {
    kelmoTools::disableEnableColliders2D(on, o);
}

// Calls setActive only on a real change, so it can be repeated every step; null is ignored, which
// suits parts that only some zombies have.
void show(eng::SceneObject* o) {
    if (o && !o->activeSelf()) o->setActive(true);
}

void hide(eng::SceneObject* o) {
    if (o && o->activeSelf()) o->setActive(false);
}

bool isShown(const eng::SceneObject* o) {
    return o && o->activeSelf();
}

void playClip(eng::Scene& scene, std::string_view clip, float volume) {
    scene.runtime().audio.play(clip, volume);
}

} // namespace relvano::zw
