// Calls to operations of managers that do not offer them yet (receivers another part of the game
// is still building). The call goes through the object's describe tables like any message; when
// nothing answers, one warning per operation names it, so a missing receiver is never silent and
// never floods the log.
#pragma once

#include <string_view>

namespace eng {
class Component;
class SceneObject;
} // namespace eng

namespace relvano {

// Calls op on every component of target that has it; how many were called. A missing target or
// an operation no component has is a warning, once per operation name.
int callByName(eng::SceneObject* target, std::string_view op);
// The same on the object of a manager (nullptr: warned and skipped).
int callByName(eng::Component* manager, std::string_view op);

} // namespace relvano
