/*
 * Looks for a component that has the named operation, then leaves delivery to the object's
 * sendMessage; the manager overload only finds the object first.
 */
#include "core/ByName.h"

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <string>

namespace relvano {

int callByName(eng::SceneObject* target, std::string_view op) {
    // Returning at the first match sends the message once, however many components have the
    // operation.
    if (target)
        for (const auto& c : target->components())
            if (c->classInfo().findOp(op)) return target->sendMessage(op);
    const std::string where = target ? target->name() : std::string("(no object)");
    eng::Log::warnOnce(std::string("byName:") + std::string(op),
                       "nothing receives " + std::string(op) + " on " + where + " yet");
    return 0;
}

int callByName(eng::Component* manager, std::string_view op) {
    return callByName(manager ? &manager->gameObject() : nullptr, op);
}

} // namespace relvano
