#include "engine/UiButton.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace eng {

UiButton::UiButton() {
    firing_.reserve(64);
}

UiButton::~UiButton() {
    unregisterControl();
}

void UiButton::describe(Describer& d) {
    d.field("interactable", interactable);
    d.field("onPress", onPress);
    d.field("onRelease", onRelease);
    d.field("onClick", onClick);
    d.op("setControl", &UiButton::setControl);
    d.op("control", &UiButton::control);
    d.op("press", &UiButton::press);
    d.op("release", &UiButton::release);
    d.op("click", &UiButton::click);
    d.op("isPressed", &UiButton::isPressed);
}

void UiButton::onEnable() {
    registerControl();
}

void UiButton::onDisable() {
    unregisterControl();
    // A finger on a control's button that vanishes lets the control go, or it would stay
    // held until that finger happened to lift over another button.
    if (pointer_ >= 0 && !control_.empty()) runtime().input.queueRelease(control_);
    pointer_ = -1;
    pressed_ = false;
}

void UiButton::registerControl() {
    unregisterControl();
    if (control_.empty()) return;
    input_ = &runtime().input;
    registeredControl_ = control_;
    input_->addListener(registeredControl_, *this);
}

void UiButton::unregisterControl() {
    if (!input_) return;
    input_->removeListener(registeredControl_, *this);
    input_ = nullptr;
}

void UiButton::setControl(std::string_view control) {
    control_ = control;
    if (isActiveAndEnabled())
        registerControl();
    else
        unregisterControl();
}

void UiButton::setTarget(SceneObject* target) {
    target_ = target ? target->handle() : ObjectHandle{};
}

SceneObject* UiButton::target() const {
    if (!target_.valid()) return &gameObject();
    return scene().resolve(target_);
}

void UiButton::callOp(const std::string& op) {
    if (op.empty()) return;
    SceneObject* t = target();
    if (!t) return;
    // Copied: the operation may change this button's names while it runs.
    firing_ = op;
    t->sendMessage(firing_);
}

void UiButton::press() {
    if (!interactable || pressed_) return;
    pressed_ = true;
    callOp(onPress);
}

void UiButton::release() {
    if (!pressed_) return;
    pressed_ = false;
    callOp(onRelease);
}

void UiButton::click() {
    if (!interactable) return;
    callOp(onClick);
}

void UiButton::controlDown(std::string_view) {
    press();
}

void UiButton::controlUp(std::string_view) {
    releasedFromPress_ = pressed_;
    release();
}

void UiButton::controlClick(std::string_view) {
    // Only a click of a press this button took (not one made while it was switched off).
    if (releasedFromPress_) click();
    releasedFromPress_ = false;
}

} // namespace eng
