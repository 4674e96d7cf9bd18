#include "player/WeaponTemplates.h"

#include "enemies/ZombieTemplates.h"
#include "player/Bullet.h"
#include "player/BulletCap.h"
#include "player/BulletHit.h"
#include "player/BulletHit2.h"
#include "player/BulletHitShotgun.h"
#include "player/CannonBlaster.h"
#include "player/Explotion.h"
#include "player/FlameHitArea.h"
#include "player/FlameThrowerLightController.h"
#include "player/Grenade.h"
#include "player/GunSounds.h"
#include "player/Korvan.h"
#include "player/LaserBeem.h"
#include "player/MineBomb.h"
#include "player/MuzzleFlash.h"
#include "player/PipeBomb.h"
#include "player/PipebombSubway.h"

#include "engine/AudioSource.h"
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

// Bombs are heavy enough that their throws land inside the car: a grenade a few steps ahead, a
// mine volley spread over the next few metres, a pipe bomb near the far end.
constexpr float kBombMass = 2.f;
void throwable(eng::SceneObject& copy) {
    if (auto* rb = copy.getComponent<eng::Rigidbody2D>()) rb->setMass(kBombMass);
}

// Mines and pipe bombs come to rest at the heights their rules name, which lie above the car's
// drawn floor; their pictures hang below the object so that, lying there, they sit on the floor.
constexpr float kDrawnFloorY = -4.7f;
void drawOnFloor(eng::SceneObject& copy, float restY) {
    auto* s = copy.getComponent<eng::Sprite>();
    if (!s || s->size.y <= 0.f) return;
    s->pivot.y = (restY - kDrawnFloorY) / s->size.y;
}

// The pipe bomb's beep, sparks and blinking red light (which also lights the dark tunnel).
void buildPipeBomb(eng::SceneObject& copy) {
    // It lands on the floor only: zombies gather under it, they do not carry it.
    copy.setLayer(kGoreLayer);
    auto& bomb = copy.addComponent<PipeBomb>();
    // The light and sparks sit on the picture, which hangs below the object (drawOnFloor).
    const float drawnY = kDrawnFloorY - PipeBomb::kMinY + 0.25f;
    eng::SceneObject& beep = child(copy, "beepSoundContainer", {}, false);
    auto& source = beep.addComponent<eng::AudioSource>();
    source.clip = "soundPipeBombBeep";
    source.loop = true;
    source.playOnEnable = true;
    bomb.beepSoundContainer = &beep;

    eng::SceneObject& sparks = child(copy, "particleContainer", {0.2f, drawnY + 0.25f}, false);
    auto& e = emitter(sparks, "spark", {1.f, 0.8f, 0.3f, 1.f}, 1.6f, 0.35f, 0.12f);
    e.emissionRate = 40.f;
    e.direction = 80.f;
    e.spread = 50.f;
    e.sortingLayer = "ENEMIES";
    e.order = 51;
    bomb.particleContainer = &sparks;

    eng::SceneObject& red = child(copy, "redLightContainer", {0.f, drawnY + 0.15f}, false);
    picture(red, "pipebomb_light", {0.9f, 0.9f}, {0.5f, 0.5f}, 52).sortingLayer = "ENEMIES";
    auto& glow = red.addComponent<eng::Light2D>();
    glow.radius = 2.2f;
    glow.color = {1.f, 0.15f, 0.1f, 1.f};
    glow.sortingLayer = "ENEMIES";
    auto& blink = red.addComponent<eng::StateAnimator>();
    blink.addState("blink", 0.5f, true);
    blink.addEvent("blink", 0.f, "showPipeSubwaySpark");
    blink.addEvent("blink", 0.5f, "hidePipeSubwaySpark");
    blink.play("blink");
    red.addComponent<pipebombSubway>();
    bomb.redLightContainer = &red;
}

void buildExplosion(eng::SceneObject& copy) {
    copy.addComponent<explotion>();
    auto& anim = copy.addComponent<eng::StateAnimator>();
    anim.addState(explotion::kState, explotion::kLength, false);
    anim.addEvent(explotion::kState, 1.f, "balikSaPool");
    if (auto* s = copy.getComponent<eng::Sprite>()) {
        s->sortingLayer = "ENEMIES";
        s->order = 60;
    }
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
        copy.setLayer(kCasingLayer);
        copy.addComponent<bullet>();
    } else if (kind == "grenade") {
        throwable(copy);
        copy.addComponent<Grenade>();
    } else if (kind == "mineBomb") {
        throwable(copy);
        copy.addComponent<MineBomb>();
        drawOnFloor(copy, MineBomb::kLandY);
    } else if (kind == "pipeBomb") {
        throwable(copy);
        buildPipeBomb(copy);
        drawOnFloor(copy, PipeBomb::kMinY);
    } else if (kind == "explotion" || kind == "explotionBig") {
        buildExplosion(copy);
    } else if (kind == "bulletCapMenu") {
        // Heavy enough that its strong kick keeps it on the menu's screen.
        if (auto* rb = copy.getComponent<eng::Rigidbody2D>()) rb->setMass(kMenuCasingMass);
        copy.setLayer(kCasingLayer);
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

void buildCannonDuck(eng::SceneObject& cannon) {
    picture(cannon, "cannon_duck", {1.6f, 1.4f}, {0.5f, 0.5f}, 20).sortingLayer = "ENEMIES";
    auto& blaster = cannon.addComponent<CannonBlaster>();
    // The glow rises from under the duck; the wave rolls out to the right along the floor.
    eng::SceneObject& green = child(cannon, "greenLight", {0.f, 0.f});
    picture(green, "cannon_green_light", {1.4f, 1.f}, {0.5f, 0.f}, 19).sortingLayer = "ENEMIES";
    auto& light = green.addComponent<eng::Light2D>();
    light.color = {0.3f, 1.f, 0.4f, 1.f};
    light.radius = 3.f;
    light.sortingLayer = "ENEMIES";
    eng::SceneObject& wave = child(cannon, "redWave", {1.2f, -0.2f});
    picture(wave, "cannon_red_wave", {2.f, 2.4f}, {0.f, 0.5f}, 21).sortingLayer = "ENEMIES";
    // The hit area covers the car in front of the duck, out to where zombies come in.
    eng::SceneObject& hit = child(cannon, "hitCollider", {8.f, -0.5f}, false);
    hit.setTag("cannon");
    hit.addComponent<eng::Collider2D>(eng::Vec2{16.f, 6.f}, eng::Vec2{}, true);
    blaster.greenLight = &green;
    blaster.redWave = &wave;
    blaster.hitCollider = &hit;
}

} // namespace relvano
