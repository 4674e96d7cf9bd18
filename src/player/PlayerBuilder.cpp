#include "player/PlayerBuilder.h"

#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/FrameAnimation.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"
#include "player/CharacterData.h"
#include "player/Korvan.h"
#include "player/PlayerControls.h"
#include "player/lamangLoob.h"
#include "run/GameVars.h"

#include <array>
#include <string>

namespace relvano {
namespace {

// The character's figure, its bite zone and its weapons stand this far left of the player's
// position. Zombies measure their distance to a point 7 left of that position, so a zombie
// biting the figure is 4.7 to 5.5 from it: the bat reaches it, the forward block holds, fire
// close by burns hard, and Sadako drops a few steps in front of the figure.
constexpr float kFigureBehind = 5.7f;

constexpr std::array<std::string_view, kCharacterCount> kReelTemplates{
    "characterReel_yelma", "characterReel_lola", "characterReel_bouncer", "characterReel_sas"};

// Muzzle point of each weapon relative to the character (the bat has none), and the casing
// ejection points the catalogue names. No muzzle lies beyond the front of a zombie's box when
// the zombie bites, so a shot at it starts inside it and hits.
struct Point {
    std::string_view name;
    eng::Vec2 at;
};
constexpr std::array<Point, 17> kMuzzles{{
    {"handgun_pnt", {2.05f, 0.62f}},
    {"ak47_pnt", {2.4f, 0.45f}},
    {"dual_pnt", {2.1f, 0.6f}},
    {"m16_pnt", {2.4f, 0.48f}},
    {"mc11_pnt", {2.2f, 0.55f}},
    {"grenade_pnt", {1.2f, 1.3f}},
    {"silencer_pnt", {2.4f, 0.62f}},
    {"desert_pnt", {2.15f, 0.64f}},
    {"minirevolver_pnt", {1.95f, 0.6f}},
    {"mp5_pnt", {2.4f, 0.5f}},
    {"shotgun_pnt", {2.4f, 0.42f}},
    {"sniper_pnt", {2.4f, 0.58f}},
    {"minigun_pnt", {2.4f, 0.1f}},
    {"mine_pnt", {1.1f, -1.9f}},
    {"aliengun_pnt", {2.4f, 0.4f}},
    {"pipebomb_pnt", {1.2f, 1.3f}},
    {"flamethrower_pnt", {2.4f, 0.3f}},
}};
constexpr std::array<Point, 5> kCasings{{
    {"defaultCap", {0.9f, 0.75f}},
    {"moreLeftCap", {0.5f, 0.75f}},
    {"deepLeftCap", {0.1f, 0.7f}},
    {"rightCap", {1.4f, 0.7f}},
    {"belowCap", {0.9f, 0.2f}},
}};

eng::SceneObject& child(eng::Scene& scene, eng::SceneObject& parent, std::string_view name, eng::Vec2 at,
                        bool active = true) {
    eng::SceneObject& o = scene.createObject(name, &parent, active);
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    return o;
}

eng::SceneObject& overlay(eng::Scene& scene, eng::SceneObject& reel, std::string_view timeline,
                          std::string_view name, int order) {
    eng::SceneObject& o = child(scene, reel, name, {}, false);
    auto& sprite = o.addComponent<eng::Sprite>();
    sprite.art = std::string(timeline) + "_" + std::string(name);
    sprite.sortingLayer = "Player";
    sprite.order = order;
    sprite.size = {3.2f, 5.6f};
    return o;
}

void buildReel(eng::SceneObject& reel, int kind) {
    eng::Scene& scene = reel.scene();
    const CharacterSpec& spec = characterSpec(kind);
    auto& sprite = reel.addComponent<eng::Sprite>();
    sprite.art = std::string(spec.timeline);
    sprite.sortingLayer = "Player";
    sprite.size = {3.2f, 5.6f};
    auto& anim = reel.addComponent<eng::FrameAnimation>();
    anim.useTimeline(spec.timeline);
    auto& links = reel.addComponent<lamangLoob>();
    links.nVissionNormal = &overlay(scene, reel, spec.timeline, "nVissionNormal", 2);
    links.nVissionAttack = &overlay(scene, reel, spec.timeline, "nVissionAttack", 2);
    links.ugatNormal = &overlay(scene, reel, spec.timeline, "ugatNormal", 1);
    links.ugatAttack = &overlay(scene, reel, spec.timeline, "ugatAttack", 1);
    links.maskNormal = &overlay(scene, reel, spec.timeline, "maskNormal", 3);
    links.maskAtk = &overlay(scene, reel, spec.timeline, "maskAtk", 3);
    eng::SceneObject& phone = overlay(scene, reel, spec.timeline, "phone", 4);
    auto& ring = phone.addComponent<eng::AudioSource>();
    ring.clip = "soundTutut";
    ring.loop = true;
    links.phone = &phone;
}

eng::SceneObject& weaponPoints(eng::Scene& scene, eng::SceneObject& player, std::string_view name,
                               eng::Vec2 shift) {
    eng::SceneObject& container = child(scene, player, name, {-kFigureBehind, 0.f}, false);
    for (const Point& p : kMuzzles)
        child(scene, container, p.name, p.at + shift);
    for (const Point& p : kCasings)
        child(scene, container, p.name, p.at + shift);
    return container;
}

} // namespace

std::string_view characterReelTemplate(int kind) {
    return kReelTemplates[static_cast<std::size_t>(characterSpec(kind).kind)];
}

Korvan& buildPlayer(eng::Scene& scene, eng::SceneObject* parent) {
    for (int kind = 0; kind < kCharacterCount; ++kind)
        if (!scene.hasTemplate(characterReelTemplate(kind)))
            scene.registerTemplate(characterReelTemplate(kind),
                                   [kind](eng::SceneObject& o) { buildReel(o, kind); });

    eng::SceneObject& player = scene.createObject("Player", parent);
    player.transform().setPosition({-1.f, -1.92f, 0.f});
    // The body gathers the contact object's overlaps for the player's behaviour.
    player.addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
    Korvan& korvan = player.addComponent<Korvan>();
    // Zombies, bosses and the tongue find the player's contact object by this name.
    eng::SceneObject& contact = child(scene, player, "Yelma", {-kFigureBehind, 0.f});
    contact.addComponent<eng::Collider2D>(characterSpec(kYelma).colliderSize, eng::Vec2{}, true);
    player.addComponent<PlayerControls>(PlayerControls::Set::DevelopmentKeys);
    // Known from the start, so a script or the window can press one before its buttons show.
    PlayerControls::declareAll(scene.runtime().input);

    // The characters differ in build, so each holds its weapons at its own height.
    korvan.WEP_POINT_GEN_YELMA = &weaponPoints(scene, player, "WEP_POINT_GEN_YELMA", {0.f, 0.f});
    korvan.WEP_POINT_GEN_LOLA = &weaponPoints(scene, player, "WEP_POINT_GEN_LOLA", {-0.05f, -0.12f});
    korvan.WEP_POINT_GEN_BOUNCER = &weaponPoints(scene, player, "WEP_POINT_GEN_BOUNCER", {0.2f, 0.15f});
    korvan.WEP_POINT_GEN_SAS = &weaponPoints(scene, player, "WEP_POINT_GEN_SAS", {0.1f, 0.05f});
    child(scene, player, "reelParent", {-kFigureBehind, 0.f});

    if (GameVars::instance) GameVars::instance->korvan = &korvan;
    useCharacter(korvan, kYelma);
    return korvan;
}

void useCharacter(Korvan& korvan, int kind) {
    eng::SceneObject& player = korvan.gameObject();
    eng::Scene& scene = player.scene();
    eng::SceneObject* reelParent = player.findChild("reelParent");
    if (!reelParent) reelParent = &child(scene, player, "reelParent", {-kFigureBehind, 0.f});
    const CharacterSpec& spec = characterSpec(kind);

    // Only one character's animation lives under the reel parent.
    for (eng::SceneObject* old : reelParent->children())
        scene.destroy(*old);
    eng::SceneObject* reel = scene.instantiate(characterReelTemplate(spec.kind), reelParent);
    if (!reel) return;
    reel->transform().setLocalPosition({spec.reelLocalPosition.x, spec.reelLocalPosition.y, 0.f});
    reel->transform().setLocalScale({1.f, 1.f, 1.f});

    korvan.myReelSpriteAnim = reel->getComponent<eng::FrameAnimation>();
    korvan.call(spec.setFramesOp);
    korvan.SET_REEL_ANIM_TRIGGERS();
    if (auto* box = player.getComponentInChildren<eng::Collider2D>(true)) box->size = spec.colliderSize;
    if (const lamangLoob* links = reel->getComponent<lamangLoob>()) {
        korvan.phone = links->phone;
        korvan.nightVissionOnFaceAttack = links->nVissionAttack;
        korvan.nightVissionOnFaceNormal = links->nVissionNormal;
        korvan.ugatAttack = links->ugatAttack;
        korvan.ugatNormal = links->ugatNormal;
        korvan.maskAttack = links->maskAtk;
        korvan.maskNormal = links->maskNormal;
    }
    if (korvan.myReelSpriteAnim) korvan.myReelSpriteAnim->play("idle_pamalo", true);
    korvan.batRepititionInterval = spec.batRepititionInterval;
    korvan.batHitPointInterval = spec.batHitPointInterval;
}

namespace {

// An on-screen button of a control: a finger on it presses the control, which the player's
// controls hear like a key or a pad.
eng::SceneObject& controlButton(eng::SceneObject& panel, std::string_view control, eng::Vec2 at,
                                std::string_view text) {
    eng::Scene& scene = panel.scene();
    eng::SceneObject& o = scene.createObject("button_" + std::string(control), &panel);
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    o.addComponent<eng::UiRect>().sizeDelta = {120.f, 120.f};
    auto& image = o.addComponent<eng::UiImage>();
    // The button's drawing brings its own see-through disc and icon; a tint would only darken it.
    image.color = eng::Color::white();
    image.art = "button_" + std::string(control);
    o.addComponent<eng::UiButton>().setControl(control);
    eng::SceneObject& label = scene.createObject("label", &o);
    label.addComponent<eng::UiRect>().sizeDelta = {120.f, 48.f};
    auto& t = label.addComponent<eng::UiText>();
    t.text = text;
    t.fontSize = 22;
    t.alignment = eng::TextAlign::MiddleCenter;
    return o;
}

// Makes a HUD picture the on-screen button of a control.
void becomeButton(eng::SceneObject& o, std::string_view control) {
    if (auto* image = o.getComponent<eng::UiImage>()) image->raycastTarget = true;
    if (!o.getComponent<eng::UiButton>()) o.addComponent<eng::UiButton>().setControl(control);
}

} // namespace

void wirePlayerControls(eng::SceneObject* controls, eng::SceneObject* injectionButton,
                        eng::SceneObject* maskButton) {
    if (controls) {
        // Thumbs: moving at the bottom left, the attacks at the bottom right.
        controlButton(*controls, "left", {-560.f, -280.f}, "");
        controlButton(*controls, "right", {-420.f, -280.f}, "");
        controlButton(*controls, "bat", {420.f, -280.f}, "");
        controlButton(*controls, "fire", {560.f, -280.f}, "");
        controls->addComponent<PlayerControls>(PlayerControls::Set::MoveAndAttack);
    }
    if (injectionButton) {
        becomeButton(*injectionButton, "injection");
        injectionButton->addComponent<PlayerControls>(PlayerControls::Set::Injection);
    }
    if (maskButton) {
        becomeButton(*maskButton, "mask");
        maskButton->addComponent<PlayerControls>(PlayerControls::Set::Mask);
    }
}

} // namespace relvano
