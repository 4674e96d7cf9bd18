// An on-screen button: press, release and click call operations by name on a target object
// (its own by default). With a control name it is that control's on-screen button: it hears
// the input queue's down, up and click for the control (keyboard, pad, scripts and the bot
// all press it the same way), and a finger on it presses the control.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"

#include <string>
#include <string_view>

namespace eng {

class SceneObject;

class UiButton final : public Component, public ControlListener {
    ENG_COMPONENT(UiButton)

public:
    UiButton();
    ~UiButton() override;

    void describe(Describer& d) override;
    void onEnable() override;
    void onDisable() override;

    // nullptr: its own object.
    void setTarget(SceneObject* target);
    SceneObject* target() const;

    // Rebinds to another control (empty: none) while keeping the registration in step.
    void setControl(std::string_view control);
    const std::string& control() const { return control_; }

    // What a finger or the control does. Nothing is pressed or clicked while not
    // interactable; a held button is still released, so nothing stays held.
    void press();
    void release();
    void click();
    bool isPressed() const { return pressed_; }

    void controlDown(std::string_view control) override;
    void controlUp(std::string_view control) override;
    void controlClick(std::string_view control) override;

    bool interactable = true;
    std::string onPress;
    std::string onRelease;
    std::string onClick;

private:
    friend class Ui;

    void callOp(const std::string& op);
    void registerControl();
    void unregisterControl();

    std::string control_;
    ObjectHandle target_;
    bool pressed_ = false;
    bool releasedFromPress_ = false;
    int pointer_ = -1; // the finger holding it, if any
    Input* input_ = nullptr;
    std::string registeredControl_;
    std::string firing_;
};

} // namespace eng
