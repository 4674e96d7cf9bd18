/*
 * Listens for one named control while enabled and turns its click into a message to the target.
 */
#include "scene/ControlButton.h"

#include "engine/Runtime.h"

namespace relvano {

// A null target leaves an empty handle, which controlClick takes to mean the button's own object.
ControlButton::ControlButton(std::string control_, eng::SceneObject* target, std::string op_)
    : control(std::move(control_)), op(std::move(op_)),
      target_(target ? target->handle() : eng::ObjectHandle{}) {}

ControlButton::~ControlButton() {
    // onDisable clears listening_, so this acts only when the button is destroyed while still
    // registered.
    if (listening_) listening_->removeListener(control, *this);
}

void ControlButton::describe(eng::Describer& d) {
    d.field("control", control);
    d.field("op", op);
}

void ControlButton::onEnable() {
    listening_ = &runtime().input;
    listening_->declareControl(control);
    listening_->addListener(control, *this);
}

void ControlButton::onDisable() {
    if (listening_) listening_->removeListener(control, *this);
    listening_ = nullptr;
}

void ControlButton::controlClick(std::string_view /*control*/) {
    eng::SceneObject* target = target_.valid() ? scene().resolve(target_) : &gameObject();
    // A target that no longer resolves gets no message.
    if (target) target->sendMessage(op);
}

} // namespace relvano
