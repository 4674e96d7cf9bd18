#include "enemies/BossBuilder.h"

#include "enemies/Dila.h"
#include "enemies/SuperZomby.h"
#include "enemies/ZombieTemplates.h"

#include "engine/Collider2D.h"
#include "engine/FrameAnimation.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace relvano {

namespace {

constexpr std::string_view kLayer = "ENEMIES";
// Like the zombies: the object stands 6.75 above its feet, so y 2.06 puts them on the floor.
constexpr float kRootY = 2.06f;
constexpr float kFeetY = -6.75f;

struct BossLook {
    const char* name;
    SuperZomby::Kind kind;
    const char* art;
    eng::Vec2 box; // the puppet's drawn size
    eng::Vec2 hit; // the trigger box, standing on the feet
    float life;
    float speed; // per physics step
};

// Life and pace: the tank takes a long burst of fire, dila a few good shots; the witch cannot be
// hurt. The witch dawdles past (angry, 25 times faster); dila closes in quickly.
constexpr BossLook kLooks[] = {
    {"superZomby_tank",
     SuperZomby::Kind::tank,
     "superZomby_tank",
     {4.2f, 8.4f},
     {2.4f, 7.6f},
     1500.f,
     -0.05f},
    {"superZomby_witch",
     SuperZomby::Kind::witch,
     "superZomby_witch",
     {2.6f, 5.6f},
     {1.3f, 5.f},
     100.f,
     -0.02f},
    {"superZomby_dila", SuperZomby::Kind::dila, "superZomby_dila", {3.f, 6.2f}, {1.6f, 5.6f}, 300.f, -0.04f},
};

eng::SceneObject& child(eng::SceneObject& parent, std::string_view name, eng::Vec2 at, bool shown = true) {
    eng::SceneObject& o = parent.scene().createObject(name, &parent, shown);
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    return o;
}

eng::Sprite& picture(eng::SceneObject& o, std::string_view art, eng::Vec2 size, int order) {
    auto& s = o.addComponent<eng::Sprite>();
    s.art = std::string(art);
    s.size = size;
    s.sortingLayer = std::string(kLayer);
    s.order = order;
    return s;
}

// A container whose "weapons" child holds one hidden picture per catalogue weapon.
eng::SceneObject& weaponContainer(eng::SceneObject& parent, std::string_view name, eng::Vec2 at,
                                  const std::vector<std::string_view>& weaponNames) {
    eng::SceneObject& c = child(parent, name, at, false);
    eng::SceneObject& weapons = child(c, "weapons", {});
    for (std::string_view w : weaponNames) {
        eng::SceneObject& pic = child(weapons, w, {}, false);
        // The boss faces left, so the weapon does too.
        picture(pic, "weapon_" + std::string(w), {1.1f, 0.6f}, 30).flipX = true;
    }
    return c;
}

eng::SceneObject& buildBoss(eng::Scene& scene, const BossLook& look) {
    eng::SceneObject& root = scene.createObject(look.name, nullptr, false);
    root.setTag("superZomby");
    root.setLayer(kEnemyLayer);
    root.transform().setLocalPosition({23.f, kRootY, 0.f});
    root.addComponent<eng::Collider2D>(look.hit, eng::Vec2{0.f, kFeetY + look.hit.y * 0.5f}, true);

    eng::SceneObject& body = child(root, "body", {0.f, kFeetY});
    eng::Sprite& s = picture(body, look.art, look.box, 0);
    s.pivot = {0.5f, 0.f};
    // The puppets face right; the bosses walk in from the right.
    s.flipX = true;
    auto& anim = body.addComponent<eng::FrameAnimation>();
    anim.useTimeline(kBossTimeline);

    auto& boss = root.addComponent<SuperZomby>();
    boss.kind = look.kind;
    boss.life = look.life;
    boss.speed = look.speed;
    boss.myReelSpriteAnim = &anim;
    eng::SceneObject& fire = child(root, "fireSprite", {0.f, kFeetY + look.box.y * 0.45f}, false);
    picture(fire, "boss_fire", {look.box.x * 0.9f, look.box.y * 0.8f}, 40);
    boss.fireSprite = &fire;
    return root;
}

void buildTongue(SuperZomby& boss, const std::vector<std::string_view>& weaponNames) {
    eng::SceneObject& root = boss.gameObject();
    // The mouth, on the left of the head of a body 6.2 tall.
    const eng::Vec2 mouth{-0.75f, kFeetY + 4.95f};
    eng::SceneObject& tongue = child(root, "dila", mouth, false);
    auto& look = picture(tongue, "dila_tongue", {1.f, 0.34f}, 20);
    look.pivot = {1.f, 0.5f};
    // One unit long at scale 1, reaching left from the mouth: the scale is the length.
    tongue.addComponent<eng::Collider2D>(eng::Vec2{1.f, 0.3f}, eng::Vec2{-0.5f, 0.f}, true);
    auto& dila = tongue.addComponent<Dila>();
    dila.myZomby = &boss;
    dila.pointOfWeaponOnDila = &child(tongue, "pointOfWeaponOnDila", {-1.f, 0.f});
    dila.weaponOnDilaContainer = &weaponContainer(root, "weaponOnDilaContainer", mouth, weaponNames);
    dila.weaponOnBibigContainer =
        &weaponContainer(root, "weaponOnBibigContainer", {mouth.x - 0.3f, mouth.y - 0.1f}, weaponNames);
    boss.dilaScript = &dila;
}

} // namespace

BossObjects buildBosses(eng::Scene& scene, const std::vector<std::string_view>& weaponNames) {
    BossObjects out;
    out.tank = &buildBoss(scene, kLooks[0]);
    out.witch = &buildBoss(scene, kLooks[1]);
    out.dila = &buildBoss(scene, kLooks[2]);
    buildTongue(*out.dila->getComponent<SuperZomby>(), weaponNames);
    return out;
}

} // namespace relvano
