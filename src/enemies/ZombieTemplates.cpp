#include "enemies/ZombieTemplates.h"

#include "core/SortingLayerNames.h"
#include "enemies/Blood.h"
#include "enemies/BloodFloor.h"
#include "enemies/BloodHead.h"
#include "enemies/BombedZomby.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnimation.h"
#include "enemies/PoliceShield.h"
#include "enemies/StationZombies.h"
#include "enemies/ZombieKinds.h"
#include "engine/Collider2D.h"
#include "engine/Physics.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

#include <initializer_list>
#include <string>

namespace relvano {

namespace {

constexpr std::string_view kEnemiesLayer = sortingLayers::kEnemies;

// A zombie's position is 6.75 above its feet: standing at y 2.06 it has its feet on the car's
// floor (y -4.7) with the player's. The head marker is at the height the player's guns fire
// from (about y -1.2 in the car), so a shot that rises even a little counts as one at the head.
constexpr float kFeetY = -6.75f;
// The characters' puppets are drawn in a box of this size, feet at the bottom centre.
constexpr eng::Vec2 kPuppetBox{2.6f, 5.6f};
// A platform walker's feet below its position (its entrance points stand at the player's height).
constexpr float kWalkerFeetY = -2.48f;
constexpr float kHeadMarkY = -3.26f;

eng::SceneObject& child(eng::SceneObject& parent, std::string_view name, eng::Vec2 at, bool shown = true) {
    eng::SceneObject& o = parent.scene().createObject(name, &parent, shown);
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    return o;
}

eng::Sprite& sprite(eng::SceneObject& o, std::string_view art, eng::Vec2 size,
                    std::string_view layer = kEnemiesLayer, int order = 0) {
    auto& s = o.addComponent<eng::Sprite>();
    s.art = art;
    s.size = size;
    s.sortingLayer = layer;
    s.order = order;
    return s;
}

// An effect with one state that plays when the effect is shown.
eng::StateAnimator& effect(eng::SceneObject& parent, std::string_view name, std::string_view art,
                           std::string_view state, float length, bool loop, int frames, eng::Vec2 at,
                           eng::Vec2 size) {
    eng::SceneObject& o = child(parent, name, at, false);
    sprite(o, art, size, kEnemiesLayer, 200);
    auto& anim = o.addComponent<eng::StateAnimator>();
    anim.addState(state, length, loop, 0, frames);
    anim.play(state);
    return anim;
}

void addBodyStates(eng::StateAnimator& anim, const ZombieKind& k) {
    int first = 0;
    for (const ZombieState& s : k.states) {
        anim.addState(s.name, s.length, s.loop, first, s.frames);
        first += s.frames;
    }
    anim.addEvent(k.attack, kBiteFrameTime, "minusLfeOnBite");
    anim.addEvent(k.attack, 1.f, "biteAgain");
    anim.addEvent(k.dead, 1.f, "reset");
    if (anim.hasState("drop")) anim.addEvent("drop", 1.f, "gotoEnemyWalk");
    if (anim.hasState("loloStand")) anim.addEvent("loloStand", 1.f, "gotoWalkLolo");
}

} // namespace

bool buildZombieTemplate(eng::SceneObject& root, std::string_view kind) {
    const ZombieKind* k = findZombieKind(kind);
    if (!k) return false;
    root.setTag("enemy");
    root.setLayer(kEnemyLayer);
    root.addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
    // As wide as the drawn body: biting the player, it covers the muzzles of the player's guns.
    root.addComponent<eng::Collider2D>(eng::Vec2{2.f, 5.f}, eng::Vec2{0.f, kFeetY + 2.5f});
    auto& enemy = root.addComponent<Enemy>();
    enemy.speed = k->speed;
    enemy.life = k->life;
    enemy.isAdictEnemy = k->adict;
    enemy.hasRotateOnDeath = k->hasRotateOnDeath;
    enemy.startWithInversScale = k->startWithInversScale;
    enemy.kindOfEnemy = k->templateName;
    // Set again from the object's name on its first activation; filled here so that first
    // activation during play copies into strings that already have their room.
    enemy.walkNameAnim = k->walk;
    enemy.deadNameAnim = k->dead;
    enemy.attackNameAnim = k->attack;
    enemy.bombZombyName = k->templateName;

    // The body stands on its feet, so a zombie that falls over on death turns about them.
    eng::SceneObject& body = child(root, "body", {0.f, kFeetY});
    eng::Sprite& bodySprite = sprite(body, k->art, kPuppetBox);
    bodySprite.pivot = {0.5f, 0.f};
    auto& anim = body.addComponent<eng::StateAnimator>();
    addBodyStates(anim, *k);
    body.addComponent<EnemyAnimation>().enemy = &enemy;
    enemy.mySpriteAnimation = &anim;
    enemy.myRender = &bodySprite;

    std::string headArt(k->art);
    headArt += "_head";
    const eng::Vec2 head{0.f, kFeetY + 4.9f};
    enemy.headAnim = &effect(root, "headFly", headArt, "headFly", 0.6f, false, 6, head, {0.9f, 1.f});
    enemy.headSplash =
        &effect(root, "headSplash", "head_blood", "headSplash", 0.5f, false, 6, head, {1.4f, 1.4f});
    const eng::Vec2 middle{0.f, kFeetY + 2.5f};
    enemy.ashAnimation =
        &effect(root, "ash", "ash_pile", "ash", 2.5f, false, 8, {0.f, kFeetY + 0.5f}, {2.4f, 1.f});
    enemy.fireGameObj =
        &effect(root, "fire", "flame", "burn", 0.5f, true, 6, middle, {3.6f, 1.8f}).gameObject();
    // The flame's picture points right; standing up, it licks up the body.
    enemy.fireGameObj->transform().setLocalRotation(90.f);

    eng::SceneObject& eyes = child(root, "eyes", {0.3f, kFeetY + 4.85f}, false);
    sprite(eyes, "fx_eyes", {0.5f, 0.2f}, "EYES");
    enemy.eye = &eyes;
    eng::SceneObject& gulat = child(root, "gulat", {0.f, kFeetY + 5.8f}, false);
    sprite(gulat, "fx_startled", {0.6f, 0.6f}, kEnemiesLayer, 300);
    enemy.gulatGmObj = &gulat;

    enemy.bloodPnt = &child(root, "bloodPoint", {0.1f, kFeetY + 3.2f});
    enemy.headPoint = &child(root, "headPoint", {0.f, kHeadMarkY});
    enemy.bombedZombyPoint = &child(root, "bombPoint", {0.f, kFeetY + 2.4f});

    if (k->police) {
        eng::SceneObject& shield = child(root, "policeShield", {0.8f, kFeetY + 2.7f}, false);
        sprite(shield, "police_shield", {1.2f, 1.8f}, kEnemiesLayer, 150);
        enemy.policeShield = &shield;
        eng::SceneObject& armor = child(root, "strongArmor", {0.f, kFeetY + 3.f}, false);
        sprite(child(armor, "armorSprite", {0.f, 0.f}), "strong_armor", {2.2f, 2.2f}, kEnemiesLayer, 150);
        enemy.strongArmor = &armor;
    }
    return true;
}

bool buildBombedZombyTemplate(eng::SceneObject& root, std::string_view zombieKind) {
    const ZombieKind* k = findZombieKind(zombieKind);
    if (!k) return false;
    root.setTag("bombedZomby");
    root.setLayer(kGoreLayer);
    auto& rb = root.addComponent<eng::Rigidbody2D>(eng::BodyType::Dynamic);
    rb.setMass(4.f);
    root.addComponent<eng::Collider2D>(eng::Vec2{1.4f, 2.2f});
    eng::SceneObject& body = child(root, "body", {0.f, 0.f});
    std::string art(k->art);
    art += "_bombed";
    sprite(body, art, {2.2f, 2.2f}, kEnemiesLayer, 400);
    root.addComponent<bombedZomby>();
    return true;
}

namespace {

// The alternative pictures of a piece of gore: one art drawn at different sizes and turns.
void pictures(eng::SceneObject& root, std::vector<eng::SceneObject*>& out, std::string_view namePrefix,
              std::string_view art, std::initializer_list<eng::Vec2> sizes, std::string_view layer, int order,
              bool turned = true) {
    int i = 0;
    for (const eng::Vec2 size : sizes) {
        ++i;
        std::string name(namePrefix);
        name += std::to_string(i);
        eng::SceneObject& o = child(root, name, {0.f, 0.f});
        if (turned) o.transform().setLocalRotation(static_cast<float>(i - 1) * 120.f);
        sprite(o, art, size, layer, order);
        out.push_back(&o);
    }
}

} // namespace

void buildBloodTemplate(eng::SceneObject& root) {
    root.setTag("blood");
    root.setLayer(kGoreLayer);
    root.addComponent<eng::Rigidbody2D>(eng::BodyType::Dynamic);
    auto& b = root.addComponent<blood>();
    pictures(root, b.mySprite, "drop", "blood_drop", {{0.24f, 0.32f}, {0.3f, 0.4f}, {0.36f, 0.48f}},
             kEnemiesLayer, 500);
}

void buildBloodHeadTemplate(eng::SceneObject& root) {
    root.setTag("blood");
    root.setLayer(kGoreLayer);
    root.addComponent<eng::Rigidbody2D>(eng::BodyType::Dynamic).setMass(1.3f);
    auto& b = root.addComponent<bloodHead>();
    pictures(root, b.mySprite, "piece", "head_blood", {{0.5f, 0.5f}, {0.6f, 0.6f}, {0.42f, 0.42f}},
             kEnemiesLayer, 500);
}

void buildBloodFloorTemplate(eng::SceneObject& root) {
    root.setTag("bloodFloor");
    auto& b = root.addComponent<bloodFloor>();
    pictures(root, b.mySprite, "splash", "blood_floor", {{1.2f, 0.3f}, {0.9f, 0.23f}}, sortingLayers::kTrain,
             50, false);
}

void buildPoliceShieldTemplate(eng::SceneObject& root, bool strong) {
    root.setTag("policeShield");
    root.setLayer(kGoreLayer);
    root.addComponent<eng::Rigidbody2D>(eng::BodyType::Dynamic);
    root.addComponent<eng::Collider2D>(strong ? eng::Vec2{2.f, 2.f} : eng::Vec2{1.1f, 1.6f});
    sprite(root, strong ? "strong_armor" : "police_shield",
           strong ? eng::Vec2{2.2f, 2.2f} : eng::Vec2{1.2f, 1.8f}, kEnemiesLayer, 400);
    root.addComponent<policeShield>();
}

void buildStationZombyTemplate(eng::SceneObject& root) {
    root.setTag("stationZombie");
    // Seen on the platform behind the car, a little smaller than the zombies inside it.
    root.transform().setLocalScale({0.84f, 0.84f, 1.f});
    // The platform's entrance points are at the player's height, 2.48 above the platform's floor.
    eng::SceneObject& body = child(root, "body", {0.f, kWalkerFeetY / 0.84f});
    eng::Sprite& s = sprite(body, "enemyThief", kPuppetBox, sortingLayers::kStationBg, 20);
    s.pivot = {0.5f, 0.f};
    s.art.reserve(32);
    auto& anim = body.addComponent<eng::StateAnimator>();
    for (const ZombieKind& k : zombieKinds()) {
        std::string state = "station_";
        state += k.templateName;
        anim.addState(state, 0.9f, true);
    }
    root.addComponent<StationZombies>().spriteAnim = &anim;
}

std::vector<std::string> enemyTemplateNames() {
    std::vector<std::string> names;
    for (const ZombieKind& k : zombieKinds())
        names.emplace_back(k.templateName);
    for (const ZombieKind& k : zombieKinds())
        names.push_back("bomb_" + std::string(k.templateName));
    for (const char* n :
         {"blood", "bloodHead", "bloodFloor", "policeShield", "policeStrongArmor", "stationZomby"})
        names.emplace_back(n);
    return names;
}

bool buildEnemyPoolCopy(eng::SceneObject& copy, std::string_view kind) {
    constexpr std::string_view bombPrefix = "bomb_";
    if (kind.starts_with(bombPrefix)) return buildBombedZombyTemplate(copy, kind.substr(bombPrefix.size()));
    if (kind == "blood") {
        buildBloodTemplate(copy);
    } else if (kind == "bloodHead") {
        buildBloodHeadTemplate(copy);
    } else if (kind == "bloodFloor") {
        buildBloodFloorTemplate(copy);
    } else if (kind == "stationZomby") {
        buildStationZombyTemplate(copy);
    } else if (kind == "policeShield" || kind == "policeStrongArmor") {
        buildPoliceShieldTemplate(copy, kind == "policeStrongArmor");
    } else {
        return buildZombieTemplate(copy, kind);
    }
    return true;
}

void registerEnemyTemplates(eng::Scene& scene) {
    for (const std::string& name : enemyTemplateNames())
        scene.registerTemplate(name, [name](eng::SceneObject& o) { buildEnemyPoolCopy(o, name); });
}

void configureEnemyLayers(eng::PhysicsWorld& physics) {
    physics.setLayersCollide(kGoreLayer, kEnemyLayer, false);
    physics.setLayersCollide(kGoreLayer, kGoreLayer, false);
    physics.setLayersCollide(kCasingLayer, kCasingLayer, false);
}

} // namespace relvano
