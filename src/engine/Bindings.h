// The player's key bindings as the controls panel edits them: each control has a few keys, a
// key belongs to one control at most, and binding a key another control has does not take it
// silently: it is a conflict, settled by saying which of the two controls keeps the key.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using KeyMap = std::map<std::string, std::vector<std::string>>;

class BindingsModel final {
public:
    // The panel shows (and binds) this many keys a control.
    static constexpr int kSlots = 2;

    explicit BindingsModel(KeyMap keys);

    const KeyMap& keys() const { return keys_; }
    // The control the key is bound to; "" when it is free.
    std::string ownerOf(std::string_view key) const;
    // The key in the control's slot; "" when the slot is empty.
    std::string keyAt(std::string_view control, int slot) const;

    struct Conflict {
        std::string key;
        std::string control; // the one the key was asked for
        int slot = 0;
        std::string owner; // the one that has it now
    };
    // Puts the key into the control's slot (an empty slot past the last key adds it; the key
    // that was there is freed). A free key, or one the control has already, is bound at once and
    // nothing is returned; a key of another control changes nothing and returns the conflict.
    // An unknown control or a slot out of range changes nothing.
    std::optional<Conflict> bind(std::string_view control, int slot, std::string_view key);
    // Settles a conflict: toAskingControl moves the key (the owner loses it; an owner left with no
    // key gets back those of its default keys that are free); otherwise everything stays.
    void resolve(const Conflict& conflict, bool toAskingControl);
    void resetToDefaults();

private:
    void place(const std::string& control, int slot, const std::string& key);
    KeyMap keys_;
};

} // namespace eng
