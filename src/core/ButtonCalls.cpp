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
    // Copied: a call may reach this button again (a screen rebuilt under it, adding calls). The
    // copy goes into one list shared by every button, whose texts and arguments keep their room
    // from the clicks before; a button fired while another fires takes a copy of its own.
    static thread_local std::vector<Call> firing;
    static thread_local bool busy = false;
    if (busy) {
        const std::vector<Call> calls = calls_;
        run(scene(), calls);
        return;
    }
    busy = true;
    firing = calls_;
    run(scene(), firing);
    busy = false;
}

void ButtonCalls::run(eng::Scene& scene, const std::vector<Call>& calls) {
    for (const Call& c : calls)
        if (eng::SceneObject* t = scene.resolve(c.target))
            t->sendMessage(c.op, std::span<const eng::Value>(c.args));
}

} // namespace relvano
