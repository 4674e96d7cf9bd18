/*
 * Builds the splash scene's object tree in code: a camera and room, a stage with the old man on
 * it, and a canvas of overlays that start hidden. The animator state carries timed cues by
 * operation name, and the component beside it on the old man holds the sound names, the overlays
 * and the root to message at the end. Everything hangs under one root, which is created inactive
 * and switched on as the last step, once the wiring is complete.
 */
#include "scene/SceneBuilders.h"

#include "screens/Sponsor.h"
#include "screens/VelkoIntro.h"
#include "screens/VelkoIntroInside.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

#include <string>

namespace relvano {
namespace {

// The old man's act: how long it lasts and where its cues fall (fractions of the act).
constexpr float kActSeconds = 2.6f;
// One timed event: op is passed to the animator as plain text, so a misspelt name still compiles.
struct Cue {
    float at;
    const char* op;
};
// Multiply by kActSeconds for the time: 0.30 falls at 0.78 s into the 2.6 s act, and 1 falls at
// its very end, so the closing cue comes after the sounds.
constexpr Cue kActCues[] = {
    {0.06f, "play_sound_sit"},           {0.18f, "play_sound_chalk"},
    {0.30f, "play_sound_woop"},          {0.40f, "play_sound_controller"},
    {0.55f, "play_sound_hitHead"},       {0.66f, "play_sound_oldmanBack"},
    {0.76f, "play_sound_awBackScratch"}, {0.86f, "play_sound_footsteps"},
    {0.92f, "play_sound_stick"},         {1.f, "showItBaby"},
};

// The position is local to the parent, so pictures made under the stage move along with it. Orders
// used below run from -20 for the room, through 0 for the old man, to 20 for the logo.
eng::SceneObject& picture(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                          const std::string& art, eng::Vec2 at, eng::Vec2 size, int order,
                          eng::Vec2 pivot = {0.5f, 0.5f}) {
    eng::SceneObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    eng::Sprite& s = o.addComponent<eng::Sprite>();
    s.art = art;
    s.size = size;
    s.order = order;
    s.pivot = pivot;
    return o;
}

// With shown false the object is created inactive, and its text stays hidden until something else
// activates it.
eng::SceneObject& uiText(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, bool shown,
                         eng::Vec2 at, const std::string& text, int fontSize) {
    eng::SceneObject& o = scene.createObject(name, &parent, shown);
    o.addComponent<eng::UiRect>().sizeDelta = {900.f, 60.f};
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    eng::UiText& t = o.addComponent<eng::UiText>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = eng::TextAlign::MiddleCenter;
    return o;
}

} // namespace

void buildSplashScene(eng::Scene& scene) {
    // A splash built is a launch: it hands over to the game scene once (a second runtime in the
    // same process, as benchmarks make, launches again).
    sponsor::isOnGame = false;
    // Created inactive so that the tree is not live while pointers such as inside.white and
    // s.nointernetTXT are still being filled in; the setActive call at the end depends on all of
    // them being set.
    eng::SceneObject& root = scene.createObject("sponsor", nullptr, false);
    sponsor& s = root.addComponent<sponsor>();
    s.nagloloadPa = &scene.createObject("nagloloadPa", &root);

    scene.createObject("Main Camera", &root).addComponent<eng::Camera>().background = {0.1f, 0.07f, 0.14f,
                                                                                       1.f};
    picture(scene, "room", &root, "intro_room", {0.f, 0.f}, {18.f, 10.2f}, -20);

    // The old man's corner slides in from the right; he walks with it, then plays along.
    eng::SceneObject& stage = scene.createObject("velkoIntro", &root);
    // The room is 18 wide and centred on 0, so its right edge is at 9. With the stage at 12 the
    // old man stands at 12 - 0.4 = 11.6 and the chair's left edge is at 9.8, which puts both
    // wholly outside the room at the start.
    stage.transform().setLocalPosition({12.f, 0.f, 0.f});
    velkoIntro& intro = stage.addComponent<velkoIntro>();
    picture(scene, "chalkboard", &stage, "intro_chalkboard", {3.2f, -1.2f}, {4.2f, 3.9f}, -5);
    picture(scene, "chair", &stage, "intro_chair", {-1.f, -3.1f}, {2.4f, 3.1f}, -2, {0.5f, 0.f});
    eng::SceneObject& oldMan =
        picture(scene, "oldMan", &stage, "oldman", {-0.4f, -4.6f}, {2.6f, 5.6f}, 0, {0.5f, 0.f});
    eng::StateAnimator& act = oldMan.addComponent<eng::StateAnimator>();
    act.addState("playAlong", kActSeconds, false);
    // Events are attached to the state by its name, so "playAlong" must match the name given to
    // addState.
    for (const Cue& c : kActCues)
        act.addEvent("playAlong", c.at, c.op);
    intro.character = &act;

    // The cues and the closing sequence; its key frames call it on the old man's object.
    velkoIntroInside& inside = oldMan.addComponent<velkoIntroInside>();
    oldMan.addComponent<eng::AudioSource>();
    // The component is given pointers to objects the scene created, here the very object it sits
    // on, so those objects have to stay alive as long as it uses them.
    inside.character = &oldMan;
    inside.soundFootsteps = "soundFootsteps";
    inside.soundStick = "soundStick";
    inside.awBack = "awBack";
    inside.oldmanBack = "oldmanBack";
    inside.soundPoink = "soundPoink";
    inside.soundHit = "soundHit";
    inside.soundWoop = "soundWoop";
    inside.soundController = "soundController";
    inside.soundSit = "soundSit";
    inside.soundChalk = "soundChalk";
    // The receiver is the root, where the sponsor component sits, and the function is given as
    // text. Renaming it there means changing this string too, since the compiler does not tie the
    // two together.
    inside.sendMessageContainer = &root;
    inside.functionName = "gotoGame";
    // The logo hangs under the root, not the stage, so it is centred at x 0 and does not slide
    // with the old man's corner.
    inside.origPic = &picture(scene, "origPic", &root, "studio_logo", {0.f, 0.5f}, {9.f, 9.f}, 20);

    eng::SceneObject& canvasObj = scene.createObject("Canvas", &root);
    eng::UiRect& full = canvasObj.addComponent<eng::UiRect>();
    full.anchorMin = {0.f, 0.f};
    full.anchorMax = {1.f, 1.f};
    eng::Canvas& canvas = canvasObj.addComponent<eng::Canvas>();
    canvas.referenceResolution = {1280.f, 720.f};
    canvas.matchWidthOrHeight = 0.5f;
    eng::SceneObject& white = scene.createObject("white", &canvasObj, false);
    // Matches the canvas reference resolution set above; change the two together or the wash no
    // longer fits that area.
    white.addComponent<eng::UiRect>().sizeDelta = {1280.f, 720.f};
    eng::UiImage& wash = white.addComponent<eng::UiImage>();
    wash.raycastTarget = false;
    wash.screenFlash = true; // the studio's white wash
    inside.white = &white;
    // Gets no component here, only a place under the canvas; sponsor keeps the pointer.
    s.spriteBlack = &scene.createObject("spriteBlack", &canvasObj, false);
    inside.loadingText = &uiText(scene, "loadingText", canvasObj, false, {0.f, -250.f}, "LOADING...", 32);
    // Dark on the white wash.
    inside.loadingText->getComponent<eng::UiText>()->color = {0.11f, 0.08f, 0.14f, 1.f};
    s.nointernetTXT =
        &uiText(scene, "nointernetTXT", canvasObj, false, {0.f, -300.f}, "NO INTERNET CONNECTION", 22);
    s.nointernetTXT->getComponent<eng::UiText>()->color = {0.6f, 0.1f, 0.12f, 1.f};
    root.setActive(true);
}

} // namespace relvano
