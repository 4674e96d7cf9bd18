// 2D physics for the scene: bodies, box colliders, contacts and trigger overlaps.
#pragma once

namespace eng {

class Scene;

class PhysicsWorld final {
public:
    // One fixed step of the simulation, then contact and trigger callbacks.
    void step(Scene& /*scene*/, float /*dt*/) {}
};

} // namespace eng
