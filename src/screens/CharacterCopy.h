// A picture-only copy of the chosen character for the menu's and the game-over screen's trains:
// its puppet posed by its frame timeline, with no controls, collider or weapons.
#pragma once

#include "engine/Math.h"

#include <string_view>

namespace eng {
class SceneObject;
}

namespace relvano {

// Where a copy stands and how large it is, by character kind.
struct CharacterPlacement {
    eng::Vec2 position;
    float scale = 1.f;
};

// The chosen character (0 when no character manager is in the scene).
int chosenCharacterKind();

// Destroys the container's first child, if any.
void destroyFirstChild(eng::SceneObject* container);

// Creates the copy of the character of that kind under parent, drawn on "Default" at order and
// playing sequence (looping or not).
eng::SceneObject& makeCharacterCopy(eng::SceneObject& parent, int kind, int order, std::string_view sequence,
                                    bool loop);

// Moves the copy to its place and scale; nothing for a kind the table has no row for.
void placeCharacterCopy(eng::SceneObject& copy, int kind, const CharacterPlacement (&table)[4]);

} // namespace relvano
