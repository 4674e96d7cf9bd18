// Builds the in-run HUD of the game scene as UI objects and wires them into the game manager and
// the run-state record: the health bar (top-left), the infection meter, the night-vision battery
// and button, the item, survivor and cannon counters, the ammunition strips, counter and scale bar
// (top-right, under the pause button), the injection and mask buttons, the phone notice, the kill-combo and
// headshot banners, the new-weapon note, and — on an overlay canvas in front of everything — the pause
// screen, the message popup and the black fade.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

class GameVars;
class Manager;

// The canvas the HUD lays out for.
inline constexpr float kHudReferenceWidth = 1280.f;
inline constexpr float kHudReferenceHeight = 720.f;

// The on-screen controls the HUD's own buttons press.
inline constexpr std::string_view kHudControlInjection = "injection";
inline constexpr std::string_view kHudControlMask = "mask";
inline constexpr std::string_view kHudControlNightVision = "nightVision";
inline constexpr std::string_view kHudControlUnpause = "unpause";
inline constexpr std::string_view kHudControlPopupOk = "popupOk";

// Weapons the new-weapon note has a picture for (art "weapon_" + name), when the scene gives no
// list of its own.
inline constexpr std::array<std::string_view, 16> kNoteWeaponNames{
    "mc11",   "m16",     "ak47", "mp5",     "minigun", "revolver", "silencer", "desert",
    "sniper", "shotgun", "dual", "grenade", "mine",    "pipebomb", "aliengun", "flamethrower"};

// Builds the HUD under `canvas` (given a canvas of kHudReference size if it has none) and a
// separate overlay canvas, and sets every HUD reference of the manager, the run state's
// gameStatSceneObject (the HUD's root, shown during a run), bulletIcon, grenadeIcon and
// uiWepScaleBarGmObj, and the version text on the run state's main-menu screen when there is one.
// The phone's timer text is the child "phoneTimerLabel" of manager.phoneUI.
void buildHud(eng::Scene& scene, eng::SceneObject& canvas, Manager& manager, GameVars& gameVars,
              std::span<const std::string_view> weaponNames = kNoteWeaponNames);

} // namespace relvano
