/*
 * Lets the player rebind keys through three states: idle, waiting for a key, and waiting for the
 * answer to a conflict. pickKey stores the control and slot and starts the capture; keyCaptured
 * then either writes the new bindings or keeps the clash in conflict_ until keepNew or keepOld
 * settles it. A non-empty waitingControl_ marks the wait and a filled conflict_ the open question,
 * over which pickKey and resetControls refuse to act. The bindings live in the player settings: a
 * change is made on a temporary model, then apply stores it and redraws the rows.
 */
#include "screens/ControlsPanel.h"

#include "audio/SoundSystem.h"
#include "core/SceneLinks.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/UiImage.h"

#include <cctype>

namespace relvano {
namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string keyWords(std::string_view key) {
    return "\"" + upper(key) + "\"";
}

void setArt(eng::SceneObject* o, const char* art) {
    if (!o) return;
    if (auto* img = o->getComponent<eng::UiImage>()) img->art = art;
}

// Escape stops the wait (the window sends every key while the panel waits).
constexpr std::string_view kCancelKey = "Escape";
// A key name as the window spells them; anything longer is not one.
constexpr std::size_t kMaxKeyName = 40;

} // namespace

void ControlsPanel::describe(eng::Describer& d) {
    d.op("showControls", &ControlsPanel::showControls);
    d.op("hideControls", &ControlsPanel::hideControls);
    d.op("resetControls", &ControlsPanel::resetControls);
    d.op("cancelBind", &ControlsPanel::cancelBind);
    d.op("keepNew", &ControlsPanel::keepNew);
    d.op("keepOld", &ControlsPanel::keepOld);
    d.op("toggleReducedFlashing", &ControlsPanel::toggleReducedFlashing);
    d.op("toggleSteadyScreen", &ControlsPanel::toggleSteadyScreen);
}

void ControlsPanel::awake() {
    registerInstance();
}

void ControlsPanel::start() {
    refreshSwitches();
}

void ControlsPanel::onDestroy() {
    // The input is given this panel as its key listener, so the capture has to end before the
    // panel is gone.
    runtime().input.endKeyCapture(*this);
}

std::string ControlsPanel::displayName(std::string_view control) {
    if (control == "left") return "MOVE LEFT";
    if (control == "right") return "MOVE RIGHT";
    if (control == "nightVision") return "NIGHT VISION";
    return upper(control);
}

std::string ControlsPanel::keyBoxControl(std::string_view control, int slot) {
    std::string name = "bind" + std::string(control);
    // "bind" fills positions 0 to 3, so index 4 is the control's first letter: "left" with slot 0
    // becomes "bindLeft1".
    name[4] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])));
    return name + std::to_string(slot + 1);
}

void ControlsPanel::click(const char* clip) {
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip(clip, 1.f, false);
}

void ControlsPanel::showControls() {
    waitingControl_.clear();
    conflict_.reset();
    hide(waitBox);
    hide(conflictBox);
    setText(statusText, "PICK A KEY BOX, THEN PRESS THE KEY YOU WANT");
    refresh();
    show(screen);
    click("soundTabClick");
}

// Closing in the middle of a wait or a conflict drops it without writing, so the bindings stay as
// they were.
void ControlsPanel::hideControls() {
    runtime().input.endKeyCapture(*this);
    waitingControl_.clear();
    conflict_.reset();
    hide(waitBox);
    hide(conflictBox);
    hide(screen);
    click("soundClose");
}

// Reads the stored settings, not a model in hand, so apply has to store the bindings before it
// calls this. An empty slot or a control without pad buttons shows "-".
void ControlsPanel::refresh() {
    eng::PlayerSettings& settings = runtime().playerSettings();
    const eng::BindingsModel model(settings.current().bindings);
    for (const Row& row : rows) {
        for (int slot = 0; slot < eng::BindingsModel::kSlots; ++slot) {
            const std::string key = model.keyAt(row.control, slot);
            setText(row.keys[slot], key.empty() ? "-" : upper(key));
        }
        std::string pad;
        for (const std::string& b : settings.padButtons(row.control))
            pad += (pad.empty() ? "" : ", ") + b;
        setText(row.pad, pad.empty() ? "-" : pad);
    }
}

void ControlsPanel::refreshSwitches() {
    const eng::Settings& s = runtime().playerSettings().current();
    setArt(reducedFlashingSwitch, s.reducedFlashing ? "switch_on" : "switch_off");
    setArt(steadyScreenSwitch, s.steadyScreen ? "switch_on" : "switch_off");
}

void ControlsPanel::apply(const eng::BindingsModel& model, const std::string& status) {
    runtime().playerSettings().setBindings(model.keys());
    setText(statusText, status);
    refresh();
}

void ControlsPanel::pickKey(const std::string& control, int slot) {
    // A second pick during a wait is allowed and moves the wait to the new box; an open conflict
    // has to be answered first.
    if (!isShown(screen) || conflict_ || slot < 0 || slot >= eng::BindingsModel::kSlots) return;
    waitingControl_ = control;
    waitingSlot_ = slot;
    setText(waitText, "PRESS A KEY FOR " + displayName(control) + "\n(ESCAPE CANCELS)");
    show(waitBox);
    runtime().input.beginKeyCapture(*this);
    click("soundTabClick");
}

void ControlsPanel::cancelBind() {
    runtime().input.endKeyCapture(*this);
    waitingControl_.clear();
    hide(waitBox);
    setText(statusText, "NOTHING CHANGED");
}

void ControlsPanel::keyCaptured(std::string_view keyName) {
    if (waitingControl_.empty()) return;
    // Tested before any binding, so Escape itself cannot be bound here.
    if (keyName == kCancelKey) {
        cancelBind();
        return;
    }
    // A moved-from string has unspecified content, so the clear below is what makes
    // waitingForKey() false. The local keeps the name for the rest of the method.
    const std::string control = std::move(waitingControl_);
    waitingControl_.clear();
    hide(waitBox);
    if (keyName.empty() || keyName.size() > kMaxKeyName) {
        setText(statusText, "THAT KEY CANNOT BE USED");
        return;
    }
    eng::BindingsModel model(runtime().playerSettings().current().bindings);
    // On a clash this model is dropped and the settings stay untouched; only the conflict is kept,
    // and keepNew resolves it on a fresh model.
    if (auto c = model.bind(control, waitingSlot_, keyName)) {
        conflict_ = *c;
        setText(conflictText, keyWords(c->key) + " IS ALREADY USED FOR " + displayName(c->owner) +
                                  ".\nWHICH CONTROL KEEPS IT?");
        setText(keepNewLabel, displayName(c->control));
        setText(keepOldLabel, displayName(c->owner));
        show(conflictBox);
        return;
    }
    apply(model, displayName(control) + " IS NOW ON " + keyWords(keyName));
    click("soundTabClick");
}

void ControlsPanel::keepNew() {
    if (!conflict_) return;
    // Copied out because the reset destroys the stored conflict, whose key and control names are
    // still needed below.
    const eng::BindingsModel::Conflict c = *conflict_;
    conflict_.reset();
    hide(conflictBox);
    eng::BindingsModel model(runtime().playerSettings().current().bindings);
    model.resolve(c, true);
    apply(model, displayName(c.control) + " IS NOW ON " + keyWords(c.key) + "; " + displayName(c.owner) +
                     " LOST IT");
    click("soundTabClick");
}

// Needs no write: the clashing bind was not applied, so dropping the conflict leaves the old owner
// with its key.
void ControlsPanel::keepOld() {
    if (!conflict_) return;
    const eng::BindingsModel::Conflict c = *conflict_;
    conflict_.reset();
    hide(conflictBox);
    setText(statusText, keyWords(c.key) + " STAYS WITH " + displayName(c.owner));
    click("soundClose");
}

void ControlsPanel::resetControls() {
    // A reset now would change the bindings that the pending key or answer is about.
    if (conflict_ || waitingForKey()) return;
    eng::BindingsModel model(runtime().playerSettings().current().bindings);
    model.resetToDefaults();
    apply(model, "THE DEFAULT KEYS ARE BACK");
    click("soundTabClick");
}

void ControlsPanel::toggleReducedFlashing() {
    eng::PlayerSettings& s = runtime().playerSettings();
    s.setReducedFlashing(!s.current().reducedFlashing);
    // The picture is drawn from the stored value, so the setting has to be written first.
    refreshSwitches();
    click("soundTabClick");
}

void ControlsPanel::toggleSteadyScreen() {
    eng::PlayerSettings& s = runtime().playerSettings();
    s.setSteadyScreen(!s.current().steadyScreen);
    refreshSwitches();
    click("soundTabClick");
}

void ControlKeyBox::describe(eng::Describer& d) {
    d.op("pick", &ControlKeyBox::pick);
}

void ControlKeyBox::pick() {
    if (ControlsPanel::instance) ControlsPanel::instance->pickKey(control, slot);
}

} // namespace relvano
