// Generation-checked references to scene objects and components. A scheduled call, a tween
// or a contact list that outlives its target resolves to nothing instead of a dangling pointer.
#pragma once

#include <cstdint>

namespace eng {

struct ObjectHandle {
    std::uint32_t index = 0xffffffffu;
    std::uint32_t generation = 0;

    bool valid() const { return index != 0xffffffffu; }
    bool operator==(const ObjectHandle&) const = default;
};

class Component;

struct ComponentHandle {
    ObjectHandle object;
    Component* component = nullptr;

    bool operator==(const ComponentHandle&) const = default;
};

} // namespace eng
