// A list the game's code keeps for Scene::findAllWithTag: the room is reserved when it is made,
// for more tagged objects than a run holds (the pool's copies plus the scene's own), so filling it
// in a frame of play never allocates. Clear it before each search; it keeps its room.
#pragma once

#include "engine/SceneObject.h"

#include <cstddef>
#include <vector>

namespace relvano {

class TaggedObjects final : public std::vector<eng::SceneObject*> {
public:
    static constexpr std::size_t kRoom = 512;
    TaggedObjects() { reserve(kRoom); }
};

} // namespace relvano
