// The rewarded card on the game scene's canvas, over every other screen: the dimmed backdrop
// that keeps touches off the screen beneath, the card with its plain word that this build shows
// no adverts, a tip and the credits of the studio, the countdown and the Skip button.
#include "scene/SceneBuilders.h"

#include "services/RewardedAdCard.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

#include <string>

namespace relvano {
namespace {

using eng::Vec2;

constexpr eng::Color kInk{0.11f, 0.08f, 0.14f, 1.f};
constexpr eng::Color kCream{0.95f, 0.91f, 0.82f, 1.f};
constexpr eng::Color kGold{1.f, 0.85f, 0.3f, 1.f};

eng::SceneObject& rect(eng::Scene& scene, std::string_view name, eng::SceneObject* parent, Vec2 pos,
                       Vec2 size) {
    eng::SceneObject& o = scene.createObject(name, parent, true);
    o.addComponent<eng::UiRect>().sizeDelta = size;
    o.transform().setLocalPosition({pos.x, pos.y, 0.f});
    return o;
}

eng::SceneObject& picture(eng::Scene& scene, std::string_view name, eng::SceneObject* parent, Vec2 pos,
                          Vec2 size, std::string_view art, eng::Color color = eng::Color::white()) {
    eng::SceneObject& o = rect(scene, name, parent, pos, size);
    eng::UiImage& img = o.addComponent<eng::UiImage>();
    img.art = art;
    img.color = color;
    img.raycastTarget = false;
    return o;
}

eng::SceneObject& words(eng::Scene& scene, std::string_view name, eng::SceneObject* parent, Vec2 pos,
                        Vec2 size, std::string_view text, int fontSize, eng::Color color) {
    eng::SceneObject& o = rect(scene, name, parent, pos, size);
    eng::UiText& t = o.addComponent<eng::UiText>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = eng::TextAlign::MiddleCenter;
    return o;
}

} // namespace

void buildRewardedAdCard(eng::Scene& scene, eng::SceneObject& canvas, RewardedAdCard& card) {
    // The backdrop fills the canvas and takes every touch, so nothing beneath is pressed.
    eng::SceneObject& root = scene.createObject("rewardedAdCard", &canvas, false);
    eng::UiRect& fill = root.addComponent<eng::UiRect>();
    fill.anchorMin = {0.f, 0.f};
    fill.anchorMax = {1.f, 1.f};
    fill.sizeDelta = {0.f, 0.f};
    eng::UiImage& dim = root.addComponent<eng::UiImage>();
    dim.color = {0.f, 0.f, 0.f, 0.78f};
    dim.raycastTarget = true;
    card.card = &root;

    eng::SceneObject& face =
        picture(scene, "rewardedAdCardFace", &root, {0.f, 10.f}, {940.f, 560.f}, "ad_card");
    words(scene, "rewardedAdCardTitle", &face, {0.f, 220.f}, {860.f, 60.f}, "NO ADVERTS IN THIS BUILD", 40,
          kGold);
    words(scene, "rewardedAdCardPlain", &face, {0.f, 168.f}, {860.f, 44.f},
          "THIS VERSION OF RELVANO SHOWS NO ADVERTS. A WORD FROM US INSTEAD:", 20, kCream);
    picture(scene, "rewardedAdCardLogo", &face, {-300.f, 30.f}, {170.f, 170.f}, "studio_logo");
    // In the card's dark box (its picture's own frame), the tip above the credits.
    card.tipText = &words(scene, "rewardedAdCardTip", &face, {132.f, 40.f}, {540.f, 100.f}, "", 22, kCream);
    words(scene, "rewardedAdCardCredits", &face, {132.f, -72.f}, {540.f, 70.f},
          "RELVANO - A GAME BY THE RELVANO TEAM\nTHANK YOU FOR PLAYING", 20, kGold);
    card.countdownText =
        &words(scene, "rewardedAdCardCountdown", &face, {-150.f, -200.f}, {420.f, 56.f}, "", 30, kCream);

    eng::SceneObject& skip =
        picture(scene, "rewardedAdCardSkip", &face, {270.f, -200.f}, {240.f, 70.f}, "btn_grey");
    skip.getComponent<eng::UiImage>()->raycastTarget = true;
    eng::UiButton& b = skip.addComponent<eng::UiButton>();
    b.setTarget(&card.gameObject());
    b.setControl(RewardedAdCard::kControlSkip);
    b.onClick = "Skip";
    b.interactable = false;
    scene.runtime().input.declareControl(RewardedAdCard::kControlSkip);
    card.skipButton = &skip;
    card.skipLabel = &words(scene, "rewardedAdCardSkipLabel", &skip, {}, {240.f, 70.f}, "SKIP", 24, kInk);

    // Texts do not wrap: each tip is cut into lines that fit the box.
    card.tips = {
        "TIP: THE BAT NEVER RUNS OUT.\nKEEP SWINGING WHEN THE MAGAZINE IS EMPTY.",
        "TIP: REACH PASSENGERS BEFORE THE ZOMBIES DO:\nTHE POPCORN GAME TURNS THEM INTO DUCKS.",
        "TIP: IN THE DARK SUBWAY, NIGHT VISION\nSHOWS THE EYES BEFORE THE TEETH.",
        "TIP: A MASK KEEPS THE VIRUS FOG\nOUT OF YOUR LUNGS.",
        "TIP: AN INJECTION CURES THE BITE\nBEFORE IT TURNS YOU.",
    };
}

} // namespace relvano
