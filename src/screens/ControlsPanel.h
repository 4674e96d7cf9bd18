// The controls panel (opened from the options and from the pause screen): each control with its
// keys and pad buttons. Pick a key box and press a key to bind it there; a key another control
// already has asks which of the two keeps it; a reset puts the default keys back. It also works
// the options' two calm-screen switches. Everything it changes goes through the runtime's
// player settings (the window writes settings.json); the key comes through the input queue.
#pragma once

#include "engine/Bindings.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Instance.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class SceneObject;
}

namespace relvano {

class ControlsPanel final : public eng::Component,
                            public eng::Instance<ControlsPanel>,
                            public eng::KeyCaptureListener {
    ENG_COMPONENT(ControlsPanel)
public:
    void describe(eng::Describer& d) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void showControls();
    void hideControls();
    void resetControls();
    // Stops waiting for a key (the wait's CANCEL, Escape, a pad's B).
    void cancelBind();
    // The conflict's answers: the control the key was asked for keeps it, or the one that had it.
    void keepNew();
    void keepOld();
    void toggleReducedFlashing();
    void toggleSteadyScreen();

    // A key box was picked: the next key pressed is bound to the control's slot.
    void pickKey(const std::string& control, int slot);
    void keyCaptured(std::string_view keyName) override;

    bool waitingForKey() const { return !waitingControl_.empty(); }
    const std::optional<eng::BindingsModel::Conflict>& conflict() const { return conflict_; }

    // How the panel names a control ("NIGHT VISION").
    static std::string displayName(std::string_view control);
    // The name of a key box's control ("bindNightVision2" for nightVision's second key).
    static std::string keyBoxControl(std::string_view control, int slot);

    // Wired by the scene.
    struct Row {
        std::string control;
        eng::SceneObject* keys[eng::BindingsModel::kSlots] = {};
        eng::SceneObject* pad = nullptr;
    };
    eng::SceneObject* screen = nullptr;
    std::vector<Row> rows;
    eng::SceneObject* statusText = nullptr;
    eng::SceneObject* waitBox = nullptr;
    eng::SceneObject* waitText = nullptr;
    eng::SceneObject* conflictBox = nullptr;
    eng::SceneObject* conflictText = nullptr;
    eng::SceneObject* keepNewLabel = nullptr;
    eng::SceneObject* keepOldLabel = nullptr;
    // The options' switch pictures.
    eng::SceneObject* reducedFlashingSwitch = nullptr;
    eng::SceneObject* steadyScreenSwitch = nullptr;

private:
    void refresh();
    void refreshSwitches();
    void apply(const eng::BindingsModel& model, const std::string& status);
    void click(const char* clip);

    std::string waitingControl_;
    int waitingSlot_ = 0;
    std::optional<eng::BindingsModel::Conflict> conflict_;
};

// One key box of the panel.
class ControlKeyBox final : public eng::Component {
    ENG_COMPONENT(ControlKeyBox)
public:
    void describe(eng::Describer& d) override;
    void pick();

    std::string control;
    int slot = 0;
};

} // namespace relvano
