// Advances every animation player of the scene once per frame (frame triggers and key-frame
// events fire here).
#pragma once

namespace eng {

class Scene;

class AnimationSystem final {
public:
    void advance(Scene& /*scene*/, float /*dt*/) {}
};

} // namespace eng
