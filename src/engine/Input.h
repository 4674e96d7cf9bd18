// Named controls (left, right, fire, bat, ...) with down, up and click, fed by an input queue.
#pragma once

namespace eng {

class Scene;

class Input final {
public:
    // Delivers queued events to the controls at the start of a frame.
    void dispatch(Scene& /*scene*/) {}
};

} // namespace eng
