#include "player/WeaponTemplates.h"

#include "player/Bullet.h"
#include "player/BulletCap.h"
#include "player/BulletHit.h"
#include "player/BulletHit2.h"
#include "player/BulletHitShotgun.h"
#include "player/FlameHitArea.h"
#include "player/FlameThrowerLightController.h"
#include "player/GunSounds.h"
#include "player/Korvan.h"
#include "player/LaserBeem.h"
#include "player/MuzzleFlash.h"

#include "engine/Collider2D.h"
#include "engine/Light2D.h"
#include "engine/ParticleEmitter.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

namespace relvano {
namespace {

constexpr float kMenuCasingMass = 8.f;

// Bullets fly flat: the sideways push is the only thing bending their line.
void flyFlat(eng::SceneObject& copy) {
    if (auto* rb = copy.getComponent<eng::Rigidbody2D>()) {
        rb->setGravityScale(0.f);
        rb->setFreezeRotation(true);
    }
}

eng::SceneObject& child(eng::SceneObject& parent, std::string_view name, eng::Vec2 at, bool active = true) {
    eng::SceneObject& o = parent.scene().createObject(name, &parent, active);
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    return o;
}

eng::Sprite& picture(eng::SceneObject& o, std::string_view art, eng::Vec2 size, eng::Vec2 pivot, int order) {
    auto& s = o.addComponent<eng::Sprite>();
    s.art = std::string(art);
    s.size = size;
    s.pivot = pivot;
    s.sortingLayer = "Player";
    s.order = order;
    return s;
}

eng::ParticleEmitter& emitter(eng::SceneObject& o, std::string_view art, eng::Color color, float speed,
                              float lifetime, float size) {
    auto& e = o.addComponent<eng::ParticleEmitter>();
    e.art = std::string(art);
    e.color = color;
    e.emissionRate = 0.f;
    e.speed = speed;
    e.speedJitter = speed * 0.3f;
    e.direction = 0.f;
    e.spread = 12.f;
    e.lifetime = lifetime;
    e.lifetimeJitter = lifetime * 0.3f;
    e.startSize = size;
    e.endSize = size * 2.5f;
    e.maxParticles = 96;
    e.sortingLayer = "Player";
    e.order = 6;
    return e;
}

} // namespace

bool buildWeaponPoolCopy(eng::SceneObject& copy, std::string_view kind) {
    if (kind == "bulletHit") {
        flyFlat(copy);
        copy.addComponent<bulletHit>();
    } else if (kind == "bulletHit2") {
        copy.addComponent<bulletHit2>();
    } else if (kind == "bulletHitShotgun1" || kind == "bulletHitShotgun2" || kind == "bulletHitShotgun3") {
        // The three pellets of a shot fan out: the first down, the second straight, the third up.
        copy.addComponent<bulletHitShotgun>().bulletKind = kind.back() - '0';
    } else if (kind == "bullet" || kind == "shotgunShell") {
        copy.addComponent<bullet>();
    } else if (kind == "bulletCapMenu") {
        // Heavy enough that its strong kick keeps it on the menu's screen.
        if (auto* rb = copy.getComponent<eng::Rigidbody2D>()) rb->setMass(kMenuCasingMass);
        copy.addComponent<bulletCap>();
    } else {
        return false;
    }
    return true;
}

void buildWeaponEffects(Korvan& korvan) {
    eng::SceneObject& player = korvan.gameObject();
    player.addComponent<GunSounds>();

    // The flame: its picture and flickering glow, the area that sets zombies on fire, its smoke
    // and its light particles, whose emission the firing code turns up and down.
    eng::SceneObject& flame = child(player, "flameThrower", {2.85f, 0.3f}, false);
    picture(flame, "flame", {5.5f, 1.6f}, {0.f, 0.5f}, 5);
    auto& glow = flame.addComponent<eng::Light2D>();
    glow.radius = 4.f;
    glow.sortingLayer = "Player";
    auto& flicker = flame.addComponent<FlameThrowerLightController>();
    flicker.lightSource = &glow;

    eng::SceneObject& area = child(flame, "flameThCollider", {2.75f, 0.f});
    area.setTag("flameThrowerFire");
    area.addComponent<eng::Collider2D>(eng::Vec2{5.5f, 1.4f}, eng::Vec2{}, true);
    area.addComponent<FlameHitArea>();
    auto& states = area.addComponent<eng::StateAnimator>();
    states.addState("fireLong", FlameHitArea::kLongLength, true);
    states.addState("fireShort", FlameHitArea::kShortLength, false);
    states.addEvent("fireShort", 1.f, "flameIsOut");

    eng::SceneObject& smoke = child(flame, "flameSmoke", {0.3f, 0.f});
    emitter(smoke, "", {0.35f, 0.32f, 0.3f, 0.6f}, 5.f, 0.9f, 0.35f);
    eng::SceneObject& light = child(flame, "flameLight", {0.1f, 0.f});
    emitter(light, "flame_light", {1.f, 0.7f, 0.3f, 0.9f}, 8.f, 0.5f, 0.3f);

    korvan.flameThrower = &flame;
    korvan.flameThCollider = &area;
    korvan.flameSmoke = &smoke;
    korvan.flameLight = &light;

    // The alien gun's beam reaches right across the car; it grows from the muzzle.
    eng::SceneObject& beam = child(player, "laserBeem", {2.6f, 0.4f}, false);
    beam.setTag("laserBeem");
    beam.addComponent<eng::Collider2D>(eng::Vec2{14.f, 0.8f}, eng::Vec2{7.f, 0.f}, true);
    auto& laser = beam.addComponent<laserBeem>();
    eng::SceneObject& glowLine = child(beam, "laserSprite", {});
    picture(glowLine, "laser_beam", {14.f, 0.8f}, {0.f, 0.5f}, 5);
    laser.laserSprite = &glowLine;
    korvan.laserBeem = &beam;

    eng::SceneObject& flash = child(player, "muzzleFlash", {}, false);
    picture(flash, "muzzle_flash", {0.7f, 0.5f}, {0.f, 0.5f}, 7);
    auto& flashLight = flash.addComponent<eng::Light2D>();
    flashLight.radius = 2.5f;
    flashLight.color = {1.f, 0.85f, 0.5f, 1.f};
    flashLight.sortingLayer = "Player";
    flash.addComponent<MuzzleFlash>();
}

} // namespace relvano
