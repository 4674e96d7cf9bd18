// An on-screen control's button: while its object is shown it hears the named control (a tap,
// a key, a scenario's "tap start") and calls an operation by name on its target object.
#pragma once

#include "engine/Component.h"
#include "engine/Input.h"

#include <string>

namespace eng {
class SceneObject;
}

namespace relvano {

class ControlButton final : public eng::Component, public eng::ControlListener {
    ENG_COMPONENT(ControlButton)
public:
    ControlButton(std::string control, eng::SceneObject* target, std::string op);
    ~ControlButton() override;

    void describe(eng::Describer& d) override;
    void onEnable() override;
    void onDisable() override;
    void controlClick(std::string_view control) override;

    std::string control;
    std::string op;

private:
    eng::ObjectHandle target_;
    eng::Input* listening_ = nullptr;
};

} // namespace relvano
