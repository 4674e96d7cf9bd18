/*
 * Moves a walker from one end of a platform to the door and swaps it there for the real zombie.
 * onEnable rolls speed and side, lets pickKind choose the kind, then dresses and places the
 * walker. fixedUpdate moves it until it reaches or passes the door, where reachDoor asks the pool
 * for the real zombie and ends with poolMe. The kind, the armour flag and the boarding point are
 * settled at the start of the walk and used at its end, so they must not change in between.
 */
#include "enemies/StationZombies.h"

#include "audio/SoundZombyManager.h"
#include "core/KelmoTools.h"
#include "core/ObjectPool.h"
#include "journey/Station.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

#include <cmath>

namespace relvano {
namespace {

// No object gives the origin, so without a station the door counts as standing at x = 0.
eng::Vec3 worldOf(const eng::SceneObject* o) {
    return o ? o->transform().position() : eng::Vec3{};
}

void sayBoardingLine() {
    if (SoundZombyManager* v = SoundZombyManager::instance) v->playBagongSakay();
}

} // namespace

StationZombies::StationZombies() {
    // Room is reserved once so that refilling these strings on every reuse needs no allocation:
    // the longest spawner name in the table below has 29 characters, and "station_enemyPolice" has
    // 19.
    kind.reserve(32);
    generateZombyKind.reserve(48);
    state_.reserve(48);
}

void StationZombies::describe(eng::Describer& d) {
    d.op("poolMe", &StationZombies::poolMe);
    d.field("kind", kind);
    d.field("leftOrRight", leftOrRight);
    d.field("randSpeed", randSpeed);
    d.field("isFirstTime", isFirstTime);
    d.field("isGirl", isGirl);
    d.field("isStrongPoliceArmor", isStrongPoliceArmor);
    d.field("generateZombyKind", generateZombyKind);
}

eng::Sprite* StationZombies::bodySprite() const {
    // The sprite is looked up on the animator's object, which need not be this one.
    return spriteAnim ? spriteAnim->gameObject().getComponent<eng::Sprite>() : nullptr;
}

bool StationZombies::platformKindFor(std::string_view spawner, std::string& out, bool& strongArmor,
                                     bool& girl) {
    struct Entry {
        std::string_view spawner, kind;
        bool strong, girl;
    };
    // Both police spawners give the same kind, and only the flag tells them apart:
    // "generateEnemyPoliceAmorStrong" yields "enemyPolice" with strong true and girl false.
    static constexpr Entry kEntries[] = {
        {"generateEnemyThief", "enemyThief", false, false},
        {"generateEnemyPolice", "enemyPolice", false, false},
        {"generateEnemyPoliceAmorStrong", "enemyPolice", true, false},
        {"generateEnemyGirl", "enemyGirl", false, true},
        {"generateEnemyKiller", "enemyKiller", false, false},
        {"generateEnemyAdict", "enemyAdict", false, false},
    };
    for (const Entry& e : kEntries)
        if (e.spawner == spawner) {
            out = e.kind;
            strongArmor = e.strong;
            girl = e.girl;
            return true;
        }
    // On a miss the three outputs keep whatever they held before.
    return false;
}

static bool isPlatformWalker(std::string_view spawner) {
    return spawner != "generateEnemySadako" && spawner != "generateEnemyLolo";
}

bool StationZombies::pickKind() {
    const GameVars* g = GameVars::instance;
    const std::vector<std::string_view>* list = g ? &g->ENEMY_ARRAY : nullptr;
    if (!list || list->empty()) return false;
    // Only the Sadako and the old man do not walk in from a platform; a list of nothing else
    // would draw for ever.
    bool any = false;
    for (std::string_view e : *list)
        any = any || isPlatformWalker(e);
    if (!any) {
        eng::Log::info("StationZombies: the zombie list holds only the Sadako and the old man; no walker");
        skipped_ = true;
        return false;
    }
    // Draws from the whole list again until a walker comes up. The check above has found at least
    // one, so the loop has something to end on.
    const int last = static_cast<int>(list->size()) - 1;
    const std::string_view* entry = nullptr;
    do
        entry = &(*list)[static_cast<std::size_t>(kelmoTools::randomInt(0, last))];
    while (!isPlatformWalker(*entry));
    generateZombyKind = *entry;
    bool strong = false, girl = false;
    if (platformKindFor(*entry, kind, strong, girl)) {
        isStrongPoliceArmor = strong;
        isGirl = girl;
    }
    return true;
}

void StationZombies::onEnable() {
    // The two kind flags are cleared before pickKind, which sets them only for a name found in the
    // table; a reused walker would otherwise keep those of its last walk.
    isGirl = false;
    randSpeed = kelmoTools::randomDecimal(0.12f, 0.18f);
    isStrongPoliceArmor = false;
    skipped_ = false;
    const Station* st = Station::instance;
    const eng::Vec3 door = worldOf(st ? st->centerEntrance : nullptr);
    // x falls within 0.15 either side of the door. y ignores the door's own height and falls
    // between 1.86 + 1.2 = 3.06 and 1.9 + 1.2 = 3.1.
    vector2GenCenterEntrance = {door.x + kelmoTools::randomDecimal(-0.15f, 0.15f),
                                kelmoTools::randomDecimal(1.86f, 1.9f) + 1.2f};
    leftOrRight = kelmoTools::randomInt(0, 1) == 1 ? "right" : "left";
    fromRight_ = leftOrRight == "right";
    if (!pickKind()) {
        // Nothing to become: a list of only the Sadako and the old man sends the walker back.
        if (skipped_) invoke("poolMe", 0.f);
        return;
    }
    state_ = "station_";
    state_ += kind;
    if (eng::Sprite* s = bodySprite()) s->art = kind;
    if (spriteAnim) spriteAnim->play(state_);
    eng::Transform& t = transform();
    const eng::Vec3 scale = t.localScale();
    if (fromRight_) {
        // The sign is forced through fabs because a reused walker may already be mirrored, and a
        // plain negation would turn it back.
        t.setLocalScale({-std::fabs(scale.x), scale.y, scale.z});
        randSpeed = -randSpeed;
        if (st && st->rightSideGenZomby) t.setPosition(worldOf(st->rightSideGenZomby));
    } else {
        t.setLocalScale({std::fabs(scale.x), scale.y, scale.z});
        if (st && st->leftSideGenZomby) t.setPosition(worldOf(st->leftSideGenZomby));
    }
}

void StationZombies::fixedUpdate() {
    if (skipped_) return;
    const GameVars* g = GameVars::instance;
    const Manager* m = Manager::instance;
    if ((g && g->isGameOver) || (m && m->gameIsPaused)) return;
    const Station* st = Station::instance;
    const float doorX = worldOf(st ? st->centerEntrance : nullptr).x;
    eng::Transform& t = transform();
    const float x = t.position().x;
    // An inequality, since a step rarely lands exactly on the door. From the left with the door at
    // 4 and a step of 0.15, a walker at 3.9 moves to 4.05, and the next physics step boards it.
    const bool atDoor = fromRight_ ? x <= doorX : x >= doorX;
    if (!atDoor) {
        t.translate({randSpeed, 0.f, 0.f});
        return;
    }
    reachDoor();
}

void StationZombies::reachDoor() {
    const Station* st = Station::instance;
    // Girls stay silent, and so does every walker from stage 6 on or without a station.
    const bool says = !isGirl && st && st->stage_num <= 5;
    ObjectPool* pool = ObjectPool::instance;
    auto board = [&] {
        if (pool)
            pool->GetObjectForType(kind, true, vector2GenCenterEntrance, 0, false, true, false,
                                   isStrongPoliceArmor);
    };
    // Both branches do the same two things; only the order of the spoken line and the boarding
    // differs.
    if (fromRight_) {
        board();
        if (says) sayBoardingLine();
    } else {
        if (says) sayBoardingLine();
        board();
    }
    // Comes last because board() still reads fields that the next onEnable would overwrite.
    poolMe();
}

void StationZombies::poolMe() {
    if (ObjectPool::instance) ObjectPool::instance->PoolObject(gameObject());
}

} // namespace relvano
