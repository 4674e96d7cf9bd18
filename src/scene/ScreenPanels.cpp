/*
 * Builds the canvas screens of the game scene and the world objects that go with them: intro,
 * menu, options, controls, game-over cake, hints and the popcorn game. Small helpers make a
 * rectangle, picture, text or button, and the build functions stack them into screens and store
 * pointers to the parts that change in the managers that run them. Buttons are tied to behaviour
 * by a target object and an operation name, so the names here have to match the targets'
 * operations. Most screens are created hidden and wait for their manager to show them.
 * makeControlsPanel has to run before buildMenuScreens and buildControlsPanel, since both use the
 * panel it puts into the shared ScreenParts.
 */
#include "scene/ScreenPanels.h"

#include "core/SceneLinks.h"
#include "run/Manager.h"
#include "screens/ControlsPanel.h"
#include "screens/ConvertionSurvGame.h"
#include "screens/GameOverManager.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuManager.h"
#include "screens/StageSelectButton.h"
#include "screens/Tutorials.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"
#include "engine/UiText.h"

#include <string>

namespace relvano {
namespace {

// Positions are measured from the parent's centre, so a full-screen parent spans -640 to 640
// across and -360 to 360 up. The intro's skip button at {540, 290}, 170 by 60, ends at 625 and
// 320, just inside the corner.
constexpr eng::Vec2 kScreen{1280.f, 720.f};
// Sizes the caption table as well as the loop. Raising it without adding a caption leaves a null
// pointer in the table, which would then be turned into a std::string.
constexpr int kIntroScenes = 6;
// The cake has a layout for each number length from 1 to 5 digits; longer numbers have no layout.
constexpr int kCakeLayouts = 5;
constexpr int kHintSlots = 5;

// The base of the canvas helpers here. The position is local to the parent, so a child moves with
// it.
eng::SceneObject& rect(eng::Scene& scene, std::string_view name, eng::SceneObject* parent, bool shown,
                       eng::Vec2 at, eng::Vec2 size) {
    eng::SceneObject& o = scene.createObject(name, parent, shown);
    o.addComponent<eng::UiRect>().sizeDelta = size;
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    return o;
}

// Pictures let presses through unless the caller turns raycastTarget back on, so decoration laid
// over a button does not block it. With an empty art name the colour alone is meant to fill the
// rectangle, as the dimmed backdrops do.
eng::SceneObject& image(eng::Scene& scene, std::string_view name, eng::SceneObject* parent, bool shown,
                        eng::Vec2 at, eng::Vec2 size, std::string_view art,
                        eng::Color color = eng::Color::white()) {
    eng::SceneObject& o = rect(scene, name, parent, shown, at, size);
    eng::UiImage& img = o.addComponent<eng::UiImage>();
    img.art = art;
    img.color = color;
    img.raycastTarget = false;
    return o;
}

eng::SceneObject& text(eng::Scene& scene, std::string_view name, eng::SceneObject* parent, bool shown,
                       eng::Vec2 at, const std::string& words, int fontSize, eng::Vec2 size = {700.f, 60.f}) {
    eng::SceneObject& o = rect(scene, name, parent, shown, at, size);
    eng::UiText& t = o.addComponent<eng::UiText>();
    t.text = words;
    t.fontSize = fontSize;
    t.alignment = eng::TextAlign::MiddleCenter;
    return o;
}

// A button: a finger or the mouse on it, its control from the keyboard or a pad, a script or
// the bot all press it; its click calls op on target.
eng::SceneObject& button(eng::Scene& scene, std::string_view name, eng::SceneObject* parent, eng::Vec2 at,
                         eng::Vec2 size, const char* control, eng::SceneObject& target, const char* op,
                         const std::string& words, std::string_view art = "btn_generic") {
    eng::SceneObject& o = image(scene, name, parent, true, at, size, art);
    // image() switched this off, and without it a finger or the mouse would not hit the button.
    o.getComponent<eng::UiImage>()->raycastTarget = true;
    eng::UiButton& b = o.addComponent<eng::UiButton>();
    b.setTarget(&target);
    b.setControl(control);
    // The operation is a plain string, so the compiler does not notice a misspelt or renamed one.
    b.onClick = op;
    scene.runtime().input.declareControl(control);
    // The label's name is the button's name plus "Label", and buildMenuScreens finds it again by
    // that. Empty words make no label, which leaves the caller free to add one with its own
    // colour, alignment or pointer.
    if (!words.empty()) text(scene, std::string(name) + "Label", &o, true, {0.f, 0.f}, words, 22, size);
    return o;
}

// Makes an existing picture a button.
void pressable(eng::Scene& scene, eng::SceneObject* o, const char* control, eng::SceneObject& target,
               const char* op) {
    // A picture the menu does not have is skipped, and its control is then not declared here
    // either.
    if (!o) return;
    if (eng::UiImage* img = o->getComponent<eng::UiImage>()) img->raycastTarget = true;
    eng::UiButton& b = o->addComponent<eng::UiButton>();
    b.setTarget(&target);
    b.setControl(control);
    b.onClick = op;
    scene.runtime().input.declareControl(control);
}

// Ink-dark words on a hint's bubble.
eng::SceneObject& hintText(eng::Scene& scene, eng::SceneObject& bubble, const std::string& words,
                           int fontSize, eng::Vec2 size) {
    eng::SceneObject& o = text(scene, "hintText", &bubble, true, {0.f, 4.f}, words, fontSize, size);
    o.getComponent<eng::UiText>()->color = {0.11f, 0.08f, 0.14f, 1.f};
    return o;
}

// Returns the full-screen backdrop, not the panel on it. Callers hang their content on the
// backdrop, and because the panel sits at its centre, positions count from the panel's middle too.
// The whole tree starts hidden and is shown through this one object.
eng::SceneObject& dimmedPanel(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                              eng::Vec2 size, const std::string& title) {
    eng::SceneObject& screen = image(scene, name, parent, false, {}, kScreen, "", {0.f, 0.f, 0.f, 0.6f});
    // The dimmed backdrop takes the taps that miss the panel, so nothing under it is pressed.
    screen.getComponent<eng::UiImage>()->raycastTarget = true;
    image(scene, name + "Panel", &screen, true, {}, size, "panel");
    // The title keeps 50 below the panel's top edge: a panel 700 high puts it at 300, one 320 high
    // at 110.
    text(scene, name + "Title", &screen, true, {0.f, size.y / 2.f - 50.f}, title, 34);
    return screen;
}

} // namespace

// Fills the intro screen that the manager already holds, so INTRO_SCREEN has to be set before this
// runs.
void buildIntroStory(eng::Scene& scene, const ScreenParts& parts) {
    Manager& m = *parts.manager;
    eng::SceneObject* screen = m.INTRO_SCREEN;
    // The whole screen is the story: taps that miss the skip button land on the pictures.
    image(scene, "introBackdrop", screen, true, {}, kScreen, "", eng::Color::black())
        .getComponent<eng::UiImage>()
        ->raycastTarget = true;
    constexpr const char* kCaptions[kIntroScenes] = {
        "EVERY NIGHT I CALL MY SON IN MARLUNA ON MY WAY HOME...",
        "THEN THEY CAME.",
        "THE WHOLE CITY FELL IN ONE NIGHT.",
        "\"DAD, THEY'RE OUTSIDE! PLEASE COME!\"",
        "THE LAST TRAIN SOUTH WAS LEAVING.",
        "HOLD ON, SON. I'M COMING.",
    };
    // Picture, caption and art share the index i, and introScenes keeps the same order. The
    // pictures start hidden, so the manager can bring them up one by one.
    for (int i = 0; i < kIntroScenes; ++i) {
        eng::SceneObject& picture = image(scene, "introScene" + std::to_string(i), screen, false, {}, kScreen,
                                          "intro_scene" + std::to_string(i));
        // Band and caption are children of their picture, so they come and go with it. The band
        // covers -340 to -260, the bottom strip of the screen.
        image(scene, "captionBand", &picture, true, {0.f, -300.f}, {1280.f, 80.f}, "",
              {0.f, 0.f, 0.f, 0.55f});
        text(scene, "caption", &picture, true, {0.f, -300.f}, kCaptions[i], 30, {1200.f, 70.f});
        m.introScenes.push_back(&picture);
    }
    // The button hangs on the screen and not on a picture, so it stays while the pictures change.
    button(scene, "skipIntroButton", screen, {540.f, 290.f}, {170.f, 60.f}, kControlIntroSkip,
           *parts.managerObj, "skipIntro", "SKIP");
    // Over the story and everything else, yet outside it: it fades the menu in after the story goes.
    m.introBlack = &image(scene, "introBlack", parts.ui, false, {}, kScreen, "", eng::Color::black());
    m.introBlack->getComponent<eng::UiImage>()->screenFlash = true;
}

// Needs the menu, its canvas and world parents, and the controls panel to be in parts already: two
// switches below write into the panel, and three buttons send their presses to it.
void buildMenuScreens(eng::Scene& scene, const ScreenParts& parts) {
    Manager& m = *parts.manager;
    eng::SceneObject& mgr = *parts.managerObj;
    eng::SceneObject* menuUi = parts.menuUi;

    // The bullet caps spray from the train's door.
    eng::SceneObject& point = scene.createObject("pointBullet", parts.menuWorld);
    point.transform().setLocalPosition({120.f, -150.f, 0.f});
    MainMenu& caps = scene.createObject("MainMenu", parts.menuWorld).addComponent<MainMenu>();
    caps.pointBullet = &point;
    caps.boomCircle = &scene.createObject("boomCircle", parts.menuWorld, false);

    // The shop and the conversion game are their own screens; the menu only opens them.
    pressable(scene, parts.menu->buttonUpgrade, kControlShop, mgr, "showUpgradeScreen");
    // These two are pictures the menu already has, so they are turned into buttons in place
    // instead of being created again.
    pressable(scene, parts.menu->buttonPopcorn, kControlPopcorn, mgr, "SHOW_POPCORN_GAME");
    button(scene, "optionsButton", menuUi, {560.f, -280.f}, {96.f, 96.f}, kControlOptions, mgr,
           "showOptionScreen", "", "btn_options");

    // Options.
    m.optionScreen = &dimmedPanel(scene, "optionScreen", parts.ui, {640.f, 700.f}, "OPTIONS");
    eng::SceneObject* opt = m.optionScreen;
    // The rows of the options panel sit 70 or 75 apart, from 215 down to -285, inside a panel that
    // spans 350 either way. A further row means moving the others or a taller panel.
    eng::SceneObject& like = button(scene, "likeUsButton", opt, {0.f, 215.f}, {360.f, 60.f}, kControlLikeUs,
                                    mgr, "OpenLikeScreen", "LIKE US");
    // Placed beside the button, whose right edge is at 180: the text covers 190 to 310. As a child
    // of the button it moves with it, and the manager keeps the pointer.
    m.likeUsRewardText =
        &text(scene, "likeUsRewardText", &like, true, {250.f, 0.f}, "+500", 24, {120.f, 40.f});
    image(scene, "likeUsRewardDuck", m.likeUsRewardText, true, {60.f, 0.f}, {36.f, 36.f}, "icon_duck");
    button(scene, "webPageButton", opt, {0.f, 145.f}, {360.f, 60.f}, kControlWebPage, mgr, "openVelkoPage",
           "OUR WEBSITE");
    button(scene, "moreGamesButton", opt, {0.f, 75.f}, {360.f, 60.f}, kControlMoreGames, mgr, "moregames",
           "MORE GAMES");
    button(scene, "controlsButton", opt, {0.f, 5.f}, {360.f, 60.f}, kControlControls, *parts.controlsObj,
           "showControls", "CONTROLS");
    // The calm-screen switches: a row each, its switch on the right.
    struct Switch {
        const char* name;
        const char* control;
        const char* op;
        const char* words;
        float y;
        // The address of the panel's own pointer, so that the loop below can fill the right field
        // for each row.
        eng::SceneObject** picture;
    };
    const Switch switches[] = {
        {"reduceFlashingSwitch", kControlReduceFlashing, "toggleReducedFlashing", "REDUCE FLASHING", -70.f,
         &parts.controls->reducedFlashingSwitch},
        {"stopShakingSwitch", kControlStopShaking, "toggleSteadyScreen", "TURN OFF SHAKING", -140.f,
         &parts.controls->steadyScreenSwitch},
    };
    for (const Switch& sw : switches) {
        // The words are left empty here because button() would centre them over the whole row, and
        // the switch needs the right end.
        eng::SceneObject& row = button(scene, sw.name, opt, {0.f, sw.y}, {480.f, 60.f}, sw.control,
                                       *parts.controlsObj, sw.op, "", "switch_row");
        // The words cover -230 to 110 and the switch 132 to 228, so the two do not touch inside a
        // row that reaches 240 either way.
        eng::SceneObject& words = text(scene, std::string(sw.name) + "Label", &row, true, {-60.f, 0.f},
                                       sw.words, 24, {340.f, 50.f});
        words.getComponent<eng::UiText>()->alignment = eng::TextAlign::MiddleLeft;
        *sw.picture = &image(scene, std::string(sw.name) + "State", &row, true, {180.f, 0.f}, {96.f, 44.f},
                             "switch_off");
    }
    // Shown with the options in a development build only.
    m.stageSelectButton = &button(scene, "stageSelectButton", opt, {0.f, -210.f}, {360.f, 56.f},
                                  kControlStageSelect, mgr, "showCheatStageSelect", "STAGE SELECT");
    // button() always creates its object shown, so it has to be hidden afterwards. The pointer
    // kept in the manager is the way to bring it back.
    m.stageSelectButton->setActive(false);
    button(scene, "optionsCloseButton", opt, {0.f, -285.f}, {220.f, 56.f}, kControlOptionsClose, mgr,
           "hideOptionScreen", "CLOSE");

    // Like us: the reward once per save.
    m.likeUsScreen = &dimmedPanel(scene, "likeUsScreen", parts.ui, {560.f, 440.f}, "LIKE US!");
    eng::SceneObject* likeUs = m.likeUsScreen;
    image(scene, "likeThumb", likeUs, true, {-150.f, 30.f}, {130.f, 130.f}, "like_thumb");
    text(scene, "likeUsText", likeUs, true, {70.f, 50.f}, "LIKE OUR PAGE", 24, {300.f, 40.f});
    // The amount is a literal here as in the options row, so changing one text does not change the
    // other.
    text(scene, "likeUsReward", likeUs, true, {50.f, 10.f}, "AND GET 500", 24, {260.f, 40.f});
    image(scene, "likeUsDuck", likeUs, true, {200.f, 10.f}, {40.f, 40.f}, "icon_duck");
    button(scene, "likeUsClaimButton", likeUs, {0.f, -90.f}, {260.f, 70.f}, kControlLikeUsClaim, mgr,
           "GotoFacebookLike", "LIKE");
    button(scene, "likeUsCloseButton", likeUs, {0.f, -170.f}, {200.f, 56.f}, kControlLikeUsClose, mgr,
           "hideLikeScreen", "CLOSE");

    // The stage select (a development aid): one button a stage, 5 to a row.
    m.screenStageSelect =
        &dimmedPanel(scene, "screenStageSelect", parts.ui, {900.f, 600.f}, "START AT STAGE");
    eng::SceneObject* stages = m.screenStageSelect;
    // No pointer to this text is kept here; its tag is what makes it possible to find.
    text(scene, "pwrCheat", stages, true, {0.f, 200.f}, "pwr: 0", 22).setTag("pwrCheat");
    for (int i = 0; i < parts.stageRecords; ++i) {
        const std::string control = "stage" + std::to_string(i);
        // There may be more stage records than station names. A stage beyond the names is labelled
        // with its number alone, which also keeps the index inside the list.
        const std::string label =
            i < static_cast<int>(parts.stationNames.size())
                ? std::to_string(i) + " " + parts.stationNames[static_cast<std::size_t>(i)]
                : std::to_string(i);
        // Columns are 160 apart and rows 90. Stage 7 is column 2 of row 1, so it lands at x = -320
        // + 320 = 0 and y = 120 - 90 = 30. Four rows, 20 stages, fit above the close button; a
        // fifth row at -240 would lie on it.
        const eng::Vec2 at{-320.f + 160.f * static_cast<float>(i % 5),
                           120.f - 90.f * static_cast<float>(i / 5)};
        // button() wants a target before the new button exists, so the panel stands in until the
        // real one is set below.
        eng::SceneObject& b = button(scene, "stageButton" + std::to_string(i), stages, at, {150.f, 70.f},
                                     control.c_str(), *stages, "pick", label);
        b.addComponent<StageSelectButton>().stage = i;
        // The press goes to the button's own StageSelectButton, which knows its stage. All stage
        // buttons can therefore share the one operation name "pick".
        b.getComponent<eng::UiButton>()->setTarget(&b);
        // The default size of 22 is meant for short words; a number and a station name have to
        // share a button 150 wide.
        if (eng::SceneObject* l = b.findChild(b.name() + "Label"))
            l->getComponent<eng::UiText>()->fontSize = 14;
    }
    button(scene, "stageSelectCloseButton", stages, {0.f, -250.f}, {200.f, 56.f}, kControlStageSelectClose,
           mgr, "hideCheatStageSelect", "CLOSE");
}

// Creates the panel object alone and records it in parts, so that other screens can aim buttons at
// it before its own screen is built by buildControlsPanel. The object is created shown and has no
// size; the visible screen is a separate object that starts hidden.
ControlsPanel& makeControlsPanel(eng::Scene& scene, ScreenParts& parts) {
    eng::SceneObject& o = rect(scene, "ControlsPanel", parts.ui, true, {}, {});
    parts.controlsObj = &o;
    parts.controls = &o.addComponent<ControlsPanel>();
    return *parts.controls;
}

void buildControlsPanel(eng::Scene& scene, const ScreenParts& parts) {
    ControlsPanel& panel = *parts.controls;
    eng::SceneObject& target = *parts.controlsObj;
    // Without a pause menu in parts the panel is still built, and it can be opened from the
    // options.
    if (parts.pauseMenu)
        button(scene, "pauseControlsButton", parts.pauseMenu, {0.f, -120.f}, {260.f, 60.f},
               kControlPauseControls, target, "showControls", "CONTROLS");

    constexpr eng::Vec2 kPanel{960.f, 640.f};
    eng::SceneObject& screen =
        image(scene, "controlsScreen", parts.ui, false, {}, kScreen, "", {0.f, 0.f, 0.f, 0.6f});
    // Takes the presses that miss the panel, as the backdrop of dimmedPanel does. The screen is
    // put together by hand because its panel uses other art.
    screen.getComponent<eng::UiImage>()->raycastTarget = true;
    panel.screen = &screen;
    image(scene, "controlsScreenPanel", &screen, true, {}, kPanel, "controls_panel");
    text(scene, "controlsScreenTitle", &screen, true, {0.f, 272.f}, "CONTROLS", 34);

    constexpr float kNameX = -300.f;
    // One x per key slot. The boxes are 170 wide, so they cover -145 to 25 and 45 to 215. If
    // kSlots grew, the added entry would be 0 and its box would overlap these two, so a new slot
    // needs its own value.
    constexpr float kKeyX[eng::BindingsModel::kSlots] = {-60.f, 130.f};
    constexpr float kPadX = 330.f;
    constexpr float kHeaderY = 218.f;
    constexpr float kFirstRowY = 170.f;
    // Boxes are 42 high, which leaves 8 between rows. Eight rows fit: the last is at 170 - 350 =
    // -180, while a ninth at -230 would run into the status line at -232.
    constexpr float kRowStep = 50.f;
    auto header = [&](const char* name, float x, const char* words) {
        eng::SceneObject& h = text(scene, name, &screen, true, {x, kHeaderY}, words, 18, {180.f, 30.f});
        h.getComponent<eng::UiText>()->color = {1.f, 0.82f, 0.45f, 1.f};
    };
    header("controlsHeaderControl", kNameX, "CONTROL");
    header("controlsHeaderKey1", kKeyX[0], "KEY 1");
    header("controlsHeaderKey2", kKeyX[1], "KEY 2");
    header("controlsHeaderPad", kPadX, "PAD");
    const auto& controls = eng::Settings::controls();
    // Rows follow the order of the settings' control list, so a control added there gets its row
    // here without further code.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::string& control = controls[i];
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        ControlsPanel::Row row;
        row.control = control;
        text(scene, "controlName_" + control, &screen, true, {kNameX, y}, ControlsPanel::displayName(control),
             22, {240.f, 40.f});
        for (int slot = 0; slot < eng::BindingsModel::kSlots; ++slot) {
            // Built from both the control and the slot, since each box needs a control of its own
            // to be pressed from the keyboard, a pad or a script.
            const std::string boxControl = ControlsPanel::keyBoxControl(control, slot);
            eng::SceneObject& box = button(scene, "keyBox_" + boxControl, &screen, {kKeyX[slot], y},
                                           {170.f, 42.f}, boxControl.c_str(), target, "pick", "", "key_cap");
            ControlKeyBox& k = box.addComponent<ControlKeyBox>();
            k.control = control;
            k.slot = slot;
            // Replaces the panel passed above: the press has to reach the ControlKeyBox, which
            // holds the control and slot the box stands for.
            box.getComponent<eng::UiButton>()->setTarget(&box);
            // The dash is only a starting text. The pointer goes into the row so the panel can
            // write the bound key into it.
            eng::SceneObject& label =
                text(scene, "keyBoxLabel", &box, true, {0.f, 2.f}, "-", 20, {160.f, 38.f});
            label.getComponent<eng::UiText>()->color = {0.11f, 0.08f, 0.14f, 1.f};
            row.keys[slot] = &label;
        }
        row.pad = &text(scene, "padButtons_" + control, &screen, true, {kPadX, y}, "-", 18, {220.f, 40.f});
        // push_back stores a copy of the row, so this has to come after the key and pad pointers
        // are filled in.
        panel.rows.push_back(row);
    }
    // Empty at first, with its place kept between the rows and the bottom buttons.
    panel.statusText = &text(scene, "controlsStatus", &screen, true, {0.f, -232.f}, "", 20, {880.f, 36.f});
    button(scene, "controlsResetButton", &screen, {-150.f, -278.f}, {300.f, 56.f}, kControlControlsReset,
           target, "resetControls", "RESET TO DEFAULTS");
    button(scene, "controlsCloseButton", &screen, {180.f, -278.f}, {220.f, 56.f}, kControlControlsClose,
           target, "hideControls", "CLOSE");

    // Waiting for a key: over the boxes, so nothing else is picked meanwhile.
    eng::SceneObject& wait = image(scene, "bindWait", &screen, false, {}, kScreen, "", {0.f, 0.f, 0.f, 0.5f});
    wait.getComponent<eng::UiImage>()->raycastTarget = true;
    // The box is a child of the controls screen, so hiding the screen takes it away too. It starts
    // hidden.
    panel.waitBox = &wait;
    image(scene, "bindWaitPanel", &wait, true, {}, {640.f, 220.f}, "panel");
    panel.waitText = &text(scene, "bindWaitText", &wait, true, {0.f, 35.f}, "", 26, {600.f, 90.f});
    // With the backdrop taking the other presses, this is the one button that can be pressed by
    // finger or mouse while the box is up.
    button(scene, "bindCancelButton", &wait, {0.f, -50.f}, {220.f, 56.f}, kControlBindCancel, target,
           "cancelBind", "CANCEL");

    // A key another control has: which of the two keeps it.
    eng::SceneObject& conflict =
        image(scene, "bindConflict", &screen, false, {}, kScreen, "", {0.f, 0.f, 0.f, 0.5f});
    conflict.getComponent<eng::UiImage>()->raycastTarget = true;
    panel.conflictBox = &conflict;
    image(scene, "bindConflictPanel", &conflict, true, {}, {700.f, 280.f}, "panel");
    image(scene, "bindConflictSign", &conflict, true, {-290.f, 60.f}, {64.f, 64.f}, "key_conflict");
    // Shifted to the right to make room for the sign: the text covers -250 to 310 and the sign
    // ends at -258.
    panel.conflictText =
        &text(scene, "bindConflictText", &conflict, true, {30.f, 50.f}, "", 26, {560.f, 100.f});
    // Both choices are made without words, because the panel needs a pointer to each label to
    // write its text when a conflict comes up.
    eng::SceneObject& keepNew = button(scene, "conflictKeepNewButton", &conflict, {-150.f, -70.f},
                                       {260.f, 60.f}, kControlConflictKeepNew, target, "keepNew", "");
    panel.keepNewLabel = &text(scene, "conflictKeepNewLabel", &keepNew, true, {}, "", 22, {250.f, 56.f});
    eng::SceneObject& keepOld = button(scene, "conflictKeepOldButton", &conflict, {150.f, -70.f},
                                       {260.f, 60.f}, kControlConflictKeepOld, target, "keepOld", "");
    panel.keepOldLabel = &text(scene, "conflictKeepOldLabel", &keepOld, true, {}, "", 22, {250.f, 56.f});
}

// Prepares every digit the cake can show in advance, so that showing a number is a matter of
// turning objects on. It also dresses the station plates, which have to be in the game-over
// manager's list already.
void buildGameOverCake(eng::Scene& scene, const ScreenParts& parts) {
    GameOverManager& over = *parts.gameOver;
    over.cake = &rect(scene, "cake", parts.gameOverUi, true, {-380.f, 40.f}, {300.f, 260.f});
    image(scene, "cakeBody", over.cake, true, {0.f, -50.f}, {300.f, 170.f}, "bday_cake");
    // Each layout puts its candles side by side on the cake's top, centred.
    constexpr float kCandleWidth = 46.f;
    for (int digits = 1; digits <= kCakeLayouts; ++digits) {
        // Layouts are stored in order of length, so a number of n digits uses candleDigitObj[n -
        // 1]. All start hidden.
        eng::SceneObject& layout =
            rect(scene, "candleDigits" + std::to_string(digits), over.cake, false, {}, {300.f, 260.f});
        for (int i = 1; i <= digits; ++i) {
            // Centres the row on x = 0. With three digits the middle is 2, so the places fall at
            // -46, 0 and 46; with two it is 1.5 and they fall at -23 and 23.
            const float x = (static_cast<float>(i) - (static_cast<float>(digits) + 1.f) / 2.f) * kCandleWidth;
            eng::SceneObject& place = rect(scene, "candleNumbers" + std::to_string(i), &layout, true,
                                           {x, 45.f}, {kCandleWidth, 110.f});
            // Each place holds all ten digits, hidden, on the same spot, with the digit in the
            // picture's name. Showing a 7 means turning on "candle (7)" alone. The pictures are 4
            // narrower than the place, which leaves a gap between candles.
            for (int d = 0; d <= 9; ++d)
                image(scene, "candle (" + std::to_string(d) + ")", &place, false, {},
                      {kCandleWidth - 4.f, 110.f}, "candle_" + std::to_string(d));
        }
        over.candleDigitObj.push_back(&layout);
    }
    // A name plate per station on the billboard.
    for (std::size_t i = 0; i < over.stationNames.size(); ++i) {
        // The plate art is chosen by position, so the order of stationNames has to match the
        // numbering of the station_plate pictures.
        eng::SceneObject* plate = over.stationNames[i];
        eng::Sprite& s = plate->addComponent<eng::Sprite>();
        s.art = "station_plate_" + std::to_string(i);
        s.size = {180.f, 44.f};
        s.order = 5;
    }
}

// Builds the hints hidden and hands them to Tutorials. A hint has no part that takes presses,
// since rect() adds no picture and image() leaves its raycast off, so the player can press the
// very button a hint points at.
void buildTutorialHints(eng::Scene& scene, const ScreenParts& parts) {
    Tutorials& t = *parts.tutorials;
    struct Hint {
        const char* words;
        eng::Vec2 at;
        // At 90 the arrow points right, and at -30 it points down and to the left.
        float arrowAngle; // the arrow points down at 0, turning counter-clockwise
        eng::Vec2 arrowAt;
    };
    // Slot 0 points at the game-over screen's shop button, 1 at the shop again once the ducks are
    // in, 2 to 4 inside the shop: its weapon list, the equip switch of an unlocked item, the
    // upgrade button of the weapon tab.
    constexpr Hint kSlots[kHintSlots] = {
        {"SPEND YOUR DUCKS ON UPGRADES!", {-300.f, -100.f}, -30.f, {-400.f, -160.f}},
        {"NOW BUY SOMETHING IN THE SHOP!", {-300.f, -100.f}, -30.f, {-400.f, -160.f}},
        {"PICK A WEAPON TO UPGRADE", {0.f, 200.f}, 0.f, {-300.f, 130.f}},
        {"SWITCH IT ON TO USE IT IN THE TRAIN", {200.f, -40.f}, 90.f, {420.f, -60.f}},
        {"TAP UPGRADE TO MAKE IT STRONGER", {0.f, -120.f}, 0.f, {300.f, -200.f}},
    };
    // The slot number is the position in tutorialGameObjs, so reordering kSlots changes which hint
    // a number brings up.
    for (int i = 0; i < kHintSlots; ++i) {
        const Hint& h = kSlots[i];
        eng::SceneObject& slot =
            rect(scene, "tutorialSlot" + std::to_string(i), parts.ui, false, {}, kScreen);
        eng::SceneObject& bubble =
            image(scene, "hintBubble", &slot, true, h.at, {520.f, 90.f}, "hint_bubble");
        hintText(scene, bubble, h.words, 22, {500.f, 60.f});
        eng::SceneObject& arrow =
            image(scene, "hintArrow", &slot, true, h.arrowAt, {70.f, 90.f}, "hint_arrow");
        arrow.transform().setLocalRotation(h.arrowAngle);
        // Only the slot is stored: bubble and arrow are its children and are shown and hidden with
        // it.
        t.tutorialGameObjs.push_back(&slot);
    }

    // The move hint points at the left and right buttons.
    t.inGameMoveTutorial = &rect(scene, "inGameMoveTutorial", parts.ui, false, {}, kScreen);
    eng::SceneObject& moveBubble = image(scene, "hintBubble", t.inGameMoveTutorial, true, {-300.f, -110.f},
                                         {520.f, 90.f}, "hint_bubble");
    hintText(scene, moveBubble, "HOLD LEFT OR RIGHT TO MOVE", 22, {500.f, 60.f});
    // These arrows keep their default downward direction, one for each button, under a bubble that
    // covers -560 to -40.
    image(scene, "hintArrowLeft", t.inGameMoveTutorial, true, {-540.f, -200.f}, {60.f, 80.f}, "hint_arrow");
    image(scene, "hintArrowRight", t.inGameMoveTutorial, true, {-400.f, -200.f}, {60.f, 80.f}, "hint_arrow");

    // The shop's own hints, shown by the shop: the health bag in the item tab, the weapon switch.
    t.healthBagTutorial = &rect(scene, "healthBagTutorial", parts.ui, false, {}, kScreen);
    eng::SceneObject& bag =
        image(scene, "hintBubble", t.healthBagTutorial, true, {120.f, 160.f}, {560.f, 90.f}, "hint_bubble");
    hintText(scene, bag, "A HEALTH BAG HEALS YOU WHEN LIFE IS LOW", 20, {540.f, 60.f});
    // Stands just left of the bubble, which begins at -160; the icon ends at -165.
    image(scene, "hintIcon", t.healthBagTutorial, true, {-200.f, 160.f}, {70.f, 70.f}, "icon_healthbag");
    image(scene, "hintArrow", t.healthBagTutorial, true, {120.f, 90.f}, {60.f, 80.f}, "hint_arrow");
    t.disableEnableTutorial = &rect(scene, "disableEnableTutorial", parts.ui, false, {}, kScreen);
    eng::SceneObject& toggle = image(scene, "hintBubble", t.disableEnableTutorial, true, {100.f, 160.f},
                                     {600.f, 90.f}, "hint_bubble");
    hintText(scene, toggle, "TAP A WEAPON'S SWITCH TO TAKE IT ALONG OR LEAVE IT", 18, {580.f, 60.f});
    image(scene, "hintArrow", t.disableEnableTutorial, true, {380.f, 90.f}, {60.f, 80.f}, "hint_arrow");
}

} // namespace relvano

namespace relvano {
namespace {

// The same values are written out in hintText and in the key box labels, so a change of the ink
// colour has to be made there as well.
constexpr eng::Color kInk{0.11f, 0.08f, 0.14f, 1.f};

// A world picture of the popcorn game, drawn in front of the menu's and the game-over's pictures.
eng::SceneObject& popcornPicture(eng::Scene& scene, std::string_view name, eng::SceneObject* parent,
                                 eng::Vec2 at, eng::Vec2 size, std::string_view art, int order) {
    // A scene object with a Sprite instead of a canvas rectangle, so position and size are in
    // world units and not in the 1280 by 720 of the screens.
    eng::SceneObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition({at.x, at.y, 0.f});
    eng::Sprite& s = o.addComponent<eng::Sprite>();
    s.art = art;
    s.size = size;
    s.order = order;
    s.sortingLayer = "Foreground";
    return o;
}

// A result variant: the panel, the duck total, and its double and claim buttons with the grey
// stand-in for the double button once the offer is used.
struct ResultVariant {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* duckText = nullptr;
    // Kept so the game can cover the double button; the buttons themselves need no pointer here,
    // as their presses reach the game by operation name.
    eng::SceneObject* grey = nullptr;
};

// The two results share this layout and differ in size, heights, controls and operations. The
// controls have to differ because both variants exist at once, even though each starts hidden.
ResultVariant resultVariant(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                            eng::Vec2 size, float duckY, float buttonY, eng::SceneObject& game,
                            const char* doubleControl, const char* doubleOp, const char* claimControl,
                            const char* claimOp) {
    ResultVariant v;
    v.root = &rect(scene, name, parent, false, {}, kScreen);
    image(scene, name + "Panel", v.root, true, {}, size, "panel");
    text(scene, name + "Title", v.root, true, {0.f, size.y / 2.f - 50.f}, "YOU GOT", 34);
    image(scene, name + "DuckIcon", v.root, true, {-80.f, duckY}, {84.f, 84.f}, "icon_duck");
    v.duckText = &text(scene, name + "DuckText", v.root, true, {60.f, duckY}, "0", 56, {200.f, 80.f});
    eng::SceneObject& dbl = button(scene, name + "Double", v.root, {-150.f, buttonY}, {250.f, 72.f},
                                   doubleControl, game, doubleOp, "x2 DUCKS (AD)", "btn_generic");
    // A child of the double button with exactly its size, so it covers the button wherever that is
    // placed. It starts hidden, which leaves the offer open.
    v.grey = &image(scene, name + "DoubleGrey", &dbl, false, {}, {250.f, 72.f}, "btn_grey");
    // Over the used offer, it takes its presses.
    v.grey->getComponent<eng::UiImage>()->raycastTarget = true;
    text(scene, name + "DoubleGreyLabel", v.grey, true, {}, "x2 DUCKS", 22, {250.f, 72.f})
        .getComponent<eng::UiText>()
        ->color = {0.45f, 0.45f, 0.48f, 1.f};
    button(scene, name + "Claim", v.root, {150.f, buttonY}, {250.f, 72.f}, claimControl, game, claimOp,
           "CLAIM");
    return v;
}

} // namespace

// The popcorn game lives in two trees, a world one for the picture and the falling pieces and a
// canvas one for texts and buttons. Both start hidden and both are recorded in popCornGameScreen,
// so opening the game means showing the two together.
void buildPopcornGame(eng::Scene& scene, const ScreenParts& parts) {
    Manager& m = *parts.manager;
    eng::SceneObject& mgr = *parts.managerObj;

    // ---- the world: a kitchen backdrop, the plate, the drop point above the picture ----
    eng::SceneObject& world = scene.createObject("popCornGameScreen", nullptr, false);
    m.popCornGameScreen.GameScreen = &world;
    popcornPicture(scene, "popcornBackdrop", &world, {0.f, 0.f}, {24.f, 14.f}, "popcorn_backdrop", -10);
    // Order 2 puts the plate before the backdrop at -10. The falling pieces are built with 4 and 6
    // in PoolTemplates.cpp, so on the same sorting layer they pass in front of the plate.
    popcornPicture(scene, "popcornPlate", &world, {0.f, 2.55f}, {17.5f, 0.9f}, "popcorn_plate", 2);
    eng::SceneObject& genPnt = scene.createObject("genPnt", &world);
    // The backdrop is 14 high and reaches up to 7, so pieces created at 7.5 start just above it
    // and fall into view.
    genPnt.transform().setLocalPosition({0.f, 7.5f, 0.f});

    // The game component sits on the world object, which is why the canvas buttons below name
    // world as their target.
    ConvertionSurvGame& game = world.addComponent<ConvertionSurvGame>();
    game.genPnt = &genPnt;
    game.soundPlate = {"soundPlate0", "soundPlate1", "soundPlate2"};
    game.soundDuckPop = {"soundDuckPop0", "soundDuckPop1", "soundDuckPop2", "soundDuckPop3"};

    // ---- the canvas: texts, buttons, hint, banner and the result ----
    eng::SceneObject& ui = rect(scene, "popCornGameUIScreen", parts.ui, false, {}, kScreen);
    m.popCornGameScreen.UIScreen = &ui;
    // The menu manager gets the same canvas object as the manager, so both act on one screen.
    parts.menu->popcornGameScreen = &ui;
    game.timeText = &text(scene, "timeText", &ui, true, {0.f, 300.f}, "", 44);
    image(scene, "survivorIcon", &ui, true, {-580.f, 300.f}, {56.f, 70.f}, "icon_survivor");
    game.survivorText = &text(scene, "survivorText", &ui, true, {-490.f, 300.f}, "0", 36, {140.f, 60.f});
    image(scene, "duckIcon", &ui, true, {470.f, 300.f}, {64.f, 64.f}, "icon_duck");
    game.counterDuck = &text(scene, "counterDuck", &ui, true, {570.f, 300.f}, "x0", 36, {160.f, 60.f});
    game.buttonStart = &button(scene, "buttonStartPopcorn", &ui, {0.f, -40.f}, {280.f, 90.f},
                               kControlPopcornStart, world, "StartNow", "START");
    game.skipButton = &button(scene, "skipButtonPopcorn", &ui, {540.f, -300.f}, {170.f, 60.f},
                              kControlPopcornSkip, world, "USE_SKIP", "SKIP");
    // button() created it shown, but a new game begins with the start button alone; the game
    // decides when skipping is offered.
    hide(game.skipButton);
    game.tutorial = &image(scene, "popcornHint", &ui, false, {0.f, -230.f}, {620.f, 110.f}, "hint_bubble");
    image(scene, "popcornHintHand", game.tutorial, true, {-250.f, 0.f}, {80.f, 80.f}, "hint_swipe");
    text(scene, "popcornHintText", game.tutorial, true, {40.f, 4.f}, "SWIPE THE DUCKS! TAP THE BONUS ITEMS!",
         21, {520.f, 60.f})
        .getComponent<eng::UiText>()
        ->color = kInk;
    game.timesUp = &image(scene, "timesUp", &ui, false, {0.f, 20.f}, {620.f, 150.f}, "banner_times_up");
    text(scene, "timesUpText", game.timesUp, true, {0.f, 4.f}, "TIME'S UP!", 56, {600.f, 100.f});

    // Holds the dimmer and both result variants. The variants are hidden on their own as well, so
    // a result appears only when this object and one of them are turned on.
    game.doneNaScreen = &rect(scene, "doneNaScreen", &ui, false, {}, kScreen);
    game.doneNaDim = &image(scene, "doneNaDim", game.doneNaScreen, true, {}, kScreen, "dim_70");
    // The dimmer takes the presses that miss the result's buttons.
    game.doneNaDim->getComponent<eng::UiImage>()->raycastTarget = true;
    // Claiming and doubling are separate operations, with separate controls. The returned pointers
    // are copied into the game, as the ResultVariant itself is just a local carrier.
    const ResultVariant ducks =
        resultVariant(scene, "finishScreenDucks", game.doneNaScreen, {640.f, 420.f}, 40.f, -120.f, world,
                      kControlPopcornDouble, "DucksTimesTwo", kControlPopcornClaim, "ClaimDucksOnly");
    game.finishScreenDucks = ducks.root;
    game.doneNaDuckText = ducks.duckText;
    game.buttonGreyDuckTimes2 = ducks.grey;
    // The operation names are easy to mix up here: the double button calls ClaimItems, while the
    // claim button calls ClaimItemsSuccessful. The panel is taller than the other one, 500 against
    // 420, to fit the row of bonus items between the ducks and the buttons.
    const ResultVariant items = resultVariant(
        scene, "finishScreenDucksAndItems", game.doneNaScreen, {780.f, 500.f}, 120.f, -170.f, world,
        kControlPopcornDoubleItems, "ClaimItems", kControlPopcornClaimItems, "ClaimItemsSuccessful");
    game.finishScreenDucksAndItems = items.root;
    game.doneNaDuckItemText = items.duckText;
    game.buttonGreyDuckTimesOther = items.grey;
    struct Bonus {
        const char* name;
        const char* art;
        float x;
        // The address of the game's field, so that the loop can store each text where the game
        // expects it.
        eng::SceneObject** text;
    };
    for (const Bonus& b : {Bonus{"bonusHealthBag", "icon_healthbag", -200.f, &game.bonusHealthBagText},
                           Bonus{"bonusInject", "icon_antidote", 0.f, &game.bonusInjectText},
                           Bonus{"bonusMedic", "icon_medkit", 200.f, &game.bonusMedicText}}) {
        // Icon and count are set around the item's x: for the health bag at -200 the icon is at
        // -230 and the count at -155. They hang on the items variant, so the ducks-only result
        // does not show them.
        image(scene, std::string(b.name) + "Icon", items.root, true, {b.x - 30.f, 10.f}, {72.f, 72.f}, b.art);
        *b.text = &text(scene, std::string(b.name) + "Text", items.root, true, {b.x + 45.f, 10.f}, "x0", 30,
                        {100.f, 50.f});
    }

    // ---- the notices ----
    m.warnNoSurvivor = &dimmedPanel(scene, "warnNoSurvivor", parts.ui, {660.f, 320.f}, "NO SURVIVORS YET");
    // Both notices hang on the main canvas and not on the popcorn screen, so they can be shown
    // while the game itself is hidden. Their closing buttons go to the manager, which holds the
    // pointers to them.
    text(scene, "warnNoSurvivorText", m.warnNoSurvivor, true, {0.f, 10.f},
         "RESCUE SURVIVORS ON THE TRAIN FIRST.", 22, {600.f, 80.f});
    button(scene, "warnNoSurvivorOk", m.warnNoSurvivor, {0.f, -100.f}, {200.f, 64.f},
           kControlWarnNoSurvivorClose, mgr, "hideWarnNoSurvivor", "OK");
    m.noInternetScreen = &dimmedPanel(scene, "noInternetScreen", parts.ui, {660.f, 320.f}, "NO INTERNET");
    text(scene, "noInternetText", m.noInternetScreen, true, {0.f, 10.f},
         "CONNECT TO THE INTERNET TO WATCH THE AD.", 22, {600.f, 80.f});
    button(scene, "noInternetOk", m.noInternetScreen, {0.f, -100.f}, {200.f, 64.f}, kControlNoInternetClose,
           mgr, "hideNoInternet", "OK");
}

} // namespace relvano
