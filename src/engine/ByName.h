// Calls by name to a receiver that is not built yet: an operation or field of another manager,
// or of the components of one object, named by class and member. Managers that exist are
// reached through their typed instance pointer instead; this path is only for names the game
// must send before their receiver is written.
//
// One policy for every such call: when nothing receives it (no component of that class in the
// scene, or the class lacks the member) the call does nothing, a field reads its fallback, and
// one warning names the class and the member ("by name: SoundZombyManager.playLolo: nothing
// receives it"), once per run, so a typo and a missing receiver both show in the log.
#pragma once

#include "engine/Value.h"

#include <span>
#include <string_view>

namespace eng {

class Component;
class Scene;
class SceneObject;

// A described member of a class, named for a by-name call. The game keeps every one it uses
// in one header, so a test can hold the list against the classes that exist.
struct MemberName {
    std::string_view className;
    std::string_view member;
};

// ---- the scene's manager of that class (the live component; an inactive one when no other)

// Calls the operation; false when nothing received it or the arguments did not fit.
bool callByName(Scene& scene, const MemberName& op, std::span<const Value> args = {});
bool callByName(Scene& scene, const MemberName& op, float arg);
// A described field; the fallback when nothing has it (or it is not a number, for the numbers).
bool boolByName(Scene& scene, const MemberName& field, bool fallback = false);
int intByName(Scene& scene, const MemberName& field, int fallback = 0);
float floatByName(Scene& scene, const MemberName& field, float fallback = 0.f);
// The component that would receive the operation (to schedule it), or nullptr with the warning.
Component* receiverByName(Scene& scene, const MemberName& op);

// ---- the components of one object

// Calls the operation on every component of the object that describes it; how many did.
int sendByName(SceneObject& object, const MemberName& op, std::span<const Value> args = {});
// The field of the first component of the object that describes it; false when none does.
bool readByName(const SceneObject& object, const MemberName& field, Value& out);

// The warning for a by-name call that nothing received, once per class and member. Returns
// true the first time (the warning was written).
bool warnNotReceived(const MemberName& name, std::string_view where = {});
// Forgets which misses were reported and which managers were found (a new launch in tests).
void resetByName();

} // namespace eng
