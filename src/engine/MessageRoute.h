// A message route: what SceneObject::sendMessage keeps for a sender that sends one message
// again and again.
#pragma once

#include "engine/Handle.h"

#include <cstddef>
#include <cstdint>

namespace eng {

struct OpInfo;

// Where a message sent over and over (an animation's event) goes: the components of one object
// that take it, looked up once and kept until that object gains a component. Holds no heap
// memory, so a route made during play allocates nothing.
struct MessageRoute {
    static constexpr std::size_t kMaxReceivers = 4;
    struct Receiver {
        std::uint32_t component = 0; // index into the object's components
        const OpInfo* op = nullptr;
    };
    ObjectHandle object;
    std::size_t componentCount = 0;
    std::size_t count = 0;
    bool complete = false; // false: more receivers than fit; the message is looked up each time
    bool warned = false;   // the "no component has it" warning was given for this route
    Receiver receivers[kMaxReceivers];
};

} // namespace eng
