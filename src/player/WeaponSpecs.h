// One weapon of the catalogue as the content describes it: its names, how it fires, what it
// drains, which casing point and HUD counter it uses, and the sound of each shot. Equipping
// copies these into the run state field by field; the shop overwrites damage, magazine, lock
// and enabled flag from its levels.
#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace relvano {

// Spread class of a weapon's bullets (the stored integers are the enumerators' values).
enum class accuracyChoices : int { great = 0, good = 1, average = 2, low = 3 };

// How the HUD shows the remaining ammunition.
enum class UIWeaponCounter : int {
    littleBullet = 0,
    rifleBullet = 1,
    shotgunBullet = 2,
    bazookaBullet = 3,
    grenadeUI = 4,
    minebombUI = 5,
    pipebombUI = 6,
    scaleBarBase = 7,
};

// The shell-casing ejection point a weapon uses; the point objects carry the member's name.
enum class BulletCapPosition : int {
    none = 0,
    defaultCap = 1,
    moreLeftCap = 2,
    deepLeftCap = 3,
    rightCap = 4,
    belowCap = 5
};

// The game compares these by name, so the names are part of the content format.
std::string_view nameOf(accuracyChoices v);
std::string_view nameOf(UIWeaponCounter v);
std::string_view nameOf(BulletCapPosition v);
bool parseEnum(std::string_view text, accuracyChoices& out);
bool parseEnum(std::string_view text, UIWeaponCounter& out);
bool parseEnum(std::string_view text, BulletCapPosition& out);
// "great, good, average, low" for messages.
std::string enumNames(accuracyChoices);
std::string enumNames(UIWeaponCounter);
std::string enumNames(BulletCapPosition);

// The largest sideways force a bullet of this accuracy gets (40, 185, 360, 610).
float accuracyStrengthFor(accuracyChoices a);

struct WeaponSpecs {
    std::string name;       // "idle_" / "walk_" / "attack_" + name, name + "_pnt"
    std::string screenName; // shown in upper case by the new-weapon note
    bool isMainHandgun = false;
    bool isBomb = false;
    std::string bombTemplate; // pool kind of the thrown object
    float damage = 0.f;
    accuracyChoices accuracy = accuracyChoices::great;
    BulletCapPosition bulletCapPos = BulletCapPosition::none;
    bool isAutomaticRifle = false;
    bool isHandgun = false;
    bool isInfiniteMagazine = false;
    int magazineLoad = 0;
    float blowBackBulletStrength = 1.f;
    std::string weaponSounds; // clip played at every shot
    bool isShotgunShell = false;
    int index = 0;
    bool isLocked = false;
    bool isEquiped = false;
    bool isFireWeapon = false;
    UIWeaponCounter uiCounterKind = UIWeaponCounter::littleBullet;
    int scaleBarDecVal = 0;
    bool hasOwnMinusScaleBar = false;
    bool isBatWeapon = false;
    bool isOneShoot = false;
    bool isSniper = false;
    bool isMineBomb = false;
    bool isEnable = true;
    bool isMinigun = false;
    bool isAliengun = false;
    bool isFlameThrower = false;
    bool isPipeBomb = false;

    // Where the weapon's muzzle point sits relative to the character (content only; the bat has
    // none). The weapon-point containers are built from it.
    std::optional<eng::Vec2> muzzle;
};

} // namespace relvano
