#include "core/ButtonCalls.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <span>

namespace relvano {

void ButtonCalls::describe(eng::Describer& d) {
    d.op("fire", &ButtonCalls::fire);
}

void ButtonCalls::add(eng::SceneObject& target, std::string op, std::vector<eng::Value> args) {
    calls_.push_back({target.handle(), std::move(op), std::move(args)});
}

void ButtonCalls::fire() {
    // Copied: a call may reach this button again (a screen rebuilt under it).
    const std::vector<Call> calls = calls_;
    for (const Call& c : calls)
        if (eng::SceneObject* t = scene().resolve(c.target))
            t->sendMessage(c.op, std::span<const eng::Value>(c.args));
}

} // namespace relvano
