// What the game manager asks of the shop, the characters, the weapon catalogue, the station list
// and the player beyond their plain fields, in one place. The manager runs in any scene: one
// without a shop, a catalogue, a station list or a character manager answers with the defaults
// given here; the characters and the player's face overlays are reached by class name and
// operation name, and a missing operation is a logged warning, never a crash.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class Scene;
}

namespace relvano::managerPeers {

// One entry of the shop's item tab (antidote 0 ... face mask 7).
struct ShopItem {
    bool known = false; // the scene has a shop with this entry
    bool isLock = true;
    int buyCount = 0;
    float levelValue = 0.f; // the value of the item's current level
};
// Without a shop every item reads as locked, none owned, level value 0.
ShopItem shopItem(eng::Scene& scene, int index);

// The chosen character's bonuses to life and speed (0 without a character manager).
struct CharacterBonus {
    float hp = 0.f;
    float spd = 0.f;
};
CharacterBonus characterBonus(eng::Scene& scene);

// The player equips catalogue entry `index` (its HUD follows through the manager).
void equipWeapon(eng::Scene& scene, int index);
// The catalogue unlocks and equips the weapon of that name.
void unlockWeapon(eng::Scene& scene, const std::string& name);
// The catalogue's display name of a weapon; its own name when the catalogue has no such entry.
std::string weaponScreenName(eng::Scene& scene, std::string_view name);
// The weapon a station's first (or second) weapon bag unlocks; empty for a station outside the list.
std::string stationWeaponToUnlock(eng::Scene& scene, int stationIndex, bool second);

// The player takes the night-vision goggles off its face.
void takeOffGoggles(eng::Scene& scene);
// Night vision goes off (the screen tint, the noise, the zombies' eyes).
void nightVisionOff(eng::Scene& scene);
// The character selection puts the last used character on the player again.
void reloadLastCharacter(eng::Scene& scene);

} // namespace relvano::managerPeers
