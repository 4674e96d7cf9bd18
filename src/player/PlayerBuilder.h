// Builds the player of the game scene: the player object with its body and the Korvan behaviour,
// the "Yelma" contact object with its collider, the four characters' weapon-point containers, the reel parent
// that holds the chosen character's animation, and the character animation templates; and puts a character on
// it.
#pragma once

#include <string_view>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {

class Korvan;

// The template of each character's animation object ("characterReel_" + timeline name).
std::string_view characterReelTemplate(int kind);

// Registers the character animation templates and builds the player (hidden until a run shows it
// is the scene's business). Uses Yelma.
Korvan& buildPlayer(eng::Scene& scene, eng::SceneObject* parent = nullptr);

// The player's side of using character `kind`: its animation object rebuilt under the reel
// parent, its frame table and triggers, the collider size, the overlay links, the bat timing,
// and the bat's idle pose.
void useCharacter(Korvan& korvan, int kind);

// The on-screen controls: buttons for moving, fire and the bat on the touch controls' panel, and
// the injection and mask pictures made the buttons of their controls (null ones are skipped).
// Each listens only while its object is shown.
void wirePlayerControls(eng::SceneObject* controls, eng::SceneObject* injectionButton,
                        eng::SceneObject* maskButton);

} // namespace relvano
