/*
 * Edits a map from control to key names so that a key newly bound here has one owner. A bind first
 * looks the key up: a free key is placed at once, a key of another control comes back as a
 * conflict and the map stays as it was. The caller then hands that conflict to resolve with the
 * decision.
 */
#include "engine/Bindings.h"

#include "engine/Settings.h"

#include <algorithm>

namespace eng {

BindingsModel::BindingsModel(KeyMap keys) : keys_(std::move(keys)) {}

std::string BindingsModel::ownerOf(std::string_view key) const {
    for (const auto& [control, names] : keys_)
        if (std::find(names.begin(), names.end(), key) != names.end()) return control;
    return {};
}

std::string BindingsModel::keyAt(std::string_view control, int slot) const {
    auto it = keys_.find(std::string(control));
    if (it == keys_.end() || slot < 0 || slot >= static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<std::size_t>(slot)];
}

void BindingsModel::place(const std::string& control, int slot, const std::string& key) {
    std::vector<std::string>& names = keys_[control];
    // Already this control's in another slot: it moves rather than being there twice.
    names.erase(std::remove(names.begin(), names.end(), key), names.end());
    // The erase above may have shortened the list. With keys [A, B], putting A into slot 1 leaves
    // [B], so A is appended and the result is [B, A]; putting B into slot 0 replaces A and leaves
    // [B].
    if (slot < static_cast<int>(names.size()))
        names[static_cast<std::size_t>(slot)] = key; // the key that was there is freed
    else
        names.push_back(key);
}

std::optional<BindingsModel::Conflict> BindingsModel::bind(std::string_view control, int slot,
                                                           std::string_view key) {
    const auto& known = Settings::controls();
    if (key.empty() || slot < 0 || slot >= kSlots ||
        std::find(known.begin(), known.end(), control) == known.end())
        return std::nullopt;
    const std::string owner = ownerOf(key);
    if (!owner.empty() && owner != control)
        return Conflict{std::string(key), std::string(control), slot, owner};
    place(std::string(control), slot, std::string(key));
    return std::nullopt;
}

void BindingsModel::resolve(const Conflict& c, bool toAskingControl) {
    if (!toAskingControl) return;
    auto owner = keys_.find(c.owner);
    if (owner != keys_.end()) {
        std::vector<std::string>& names = owner->second;
        names.erase(std::remove(names.begin(), names.end(), c.key), names.end());
    }
    // The move comes before the refill below, so the key just given away already has an owner and
    // is not handed back as a default. Inserting into a std::map leaves the owner iterator valid.
    place(c.control, c.slot, c.key);
    // A control left without a key cannot be played: it gets back its defaults that are free.
    if (owner != keys_.end() && owner->second.empty()) {
        const Settings defaults = Settings::defaults();
        auto d = defaults.bindings.find(c.owner);
        if (d != defaults.bindings.end())
            for (const std::string& key : d->second)
                if (ownerOf(key).empty()) owner->second.push_back(key);
    }
}

void BindingsModel::resetToDefaults() {
    keys_ = Settings::defaults().bindings;
}

} // namespace eng
