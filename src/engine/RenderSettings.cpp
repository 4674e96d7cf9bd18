/*
 * Keeps an ordered list of layer names and resolves a name to its index, falling back to "Default"
 * for unknown names.
 */
#include "engine/RenderSettings.h"

#include "engine/Log.h"

namespace eng {

SortingLayers::SortingLayers() {
    set({"Background", "Default", "Foreground", "UI"});
}

void SortingLayers::set(std::vector<std::string> names) {
    names_ = std::move(names);
    const int def = indexOf("Default");
    // Without a "Default" entry the fallback is 0, even when the list is empty.
    fallback_ = def >= 0 ? def : 0;
}

int SortingLayers::add(std::string_view name) {
    if (const int known = indexOf(name); known >= 0) return known;
    // Appending leaves the indices already handed out unchanged.
    names_.emplace_back(name);
    // Reached only if "Default" was absent until now.
    if (name == "Default") fallback_ = static_cast<int>(names_.size()) - 1;
    return static_cast<int>(names_.size()) - 1;
}

int SortingLayers::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::resolve(std::string_view name) const {
    const int i = indexOf(name);
    if (i >= 0) return i;
    Log::warnOnce(std::string("sortingLayer:") + std::string(name),
                  "no sorting layer named " + std::string(name) + "; drawing it on the default layer");
    return fallback_;
}

} // namespace eng
