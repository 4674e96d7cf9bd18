// What every bomb does when it goes off: the blast's volume (hushed while a station announcer
// speaks), the flash it throws in the dark tunnel, and the blast object from the pool.
#pragma once

#include "engine/ByName.h"
#include "engine/Math.h"

#include <string_view>

namespace eng {
class Runtime;
class Scene;
class SceneObject;
} // namespace eng

namespace relvano {
class SubwayManager;
}

namespace relvano::explosive {

inline constexpr float kHushedVolume = 0.2f;

// normal, or kHushedVolume while the station girl is speaking.
float blastVolume(eng::Runtime& runtime, float normal);
// The subway's flash (and the pipe bomb's light) only exist in the tunnel.
void tunnelCall(void (SubwayManager::*op)());
// A blast from the pool at p; nullptr (and a log line) when none is free: the bomb goes anyway.
eng::SceneObject* blast(std::string_view kind, eng::Vec2 p);
// Switches every 2D collider on the object itself on or off.
void setColliders(eng::SceneObject& o, bool on);

} // namespace relvano::explosive
