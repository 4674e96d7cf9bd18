/*
 * Reaches components through class and member names instead of C++ types. Calls and field reads on
 * a scene first find a receiver by class name, through a cache shared by the whole process, then
 * look the member up in its class description. The two functions that take an object instead
 * search that object's own components by member name. A name that nothing receives is logged once
 * and answered with false, null, zero or the caller's fallback, so callers need no check
 * beforehand. Clearing the shared state forgets both the cached receivers and the warnings given.
 */
#include "engine/ByName.h"

#include "engine/Component.h"
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace eng {
namespace {

// The manager found for a class name. A found one is kept while its object lives and the slot
// still holds that component; a miss is looked up again at most once a frame, since a scene
// search costs a walk over every object and the zombies send voices on every hit.
struct Receiver {
    // Scene pointers are kept for comparison only and are not followed, so one left from an
    // earlier scene does no harm.
    const Scene* scene = nullptr;
    std::uint32_t objectIndex = 0xffffffffu;
    std::uint32_t objectGeneration = 0;
    Component* component = nullptr;
    const Scene* missScene = nullptr;
    std::int64_t missFrame = -1;
};

struct State {
    std::map<std::string, Receiver, std::less<>> receivers;
    // Holds Class.member for names without a receiver and args:Class.member for calls that failed,
    // so one kind of warning does not silence the other.
    std::set<std::string, std::less<>> warned;
    std::string key; // reused, so a repeated miss allocates nothing
};

State& state() {
    static State s;
    return s;
}

// Tries the kept component, then the miss noted for this frame, and only then searches the scene.
Component* findReceiver(Scene& scene, std::string_view className) {
    State& s = state();
    auto it = s.receivers.find(className);
    if (it == s.receivers.end()) it = s.receivers.emplace(std::string(className), Receiver{}).first;
    Receiver& r = it->second;
    if (r.scene == &scene && r.component) {
        // The handle alone is not enough: a later scene may reuse the slot, so the kept pointer
        // must still be one of that object's components.
        if (SceneObject* o = scene.resolve(ObjectHandle{r.objectIndex, r.objectGeneration})) {
            // Compares addresses without touching the kept component, which may have been
            // destroyed since.
            for (const auto& c : o->components())
                if (c.get() == r.component) return r.component;
        }
        // The kept component is gone, but the search below still runs in this same call and may
        // find a replacement.
        r.component = nullptr;
    }
    const std::int64_t frame = scene.runtime().time.frameCount;
    // After a miss, a component of this class added during the same frame is not found until the
    // frame count changes.
    if (r.missScene == &scene && r.missFrame == frame) return nullptr;
    Component* found = scene.findComponentByClass(className);
    if (!found) {
        r.missScene = &scene;
        r.missFrame = frame;
        return nullptr;
    }
    r.scene = &scene;
    r.component = found;
    const ObjectHandle h = found->gameObject().handle();
    r.objectIndex = h.index;
    r.objectGeneration = h.generation;
    r.missScene = nullptr;
    return found;
}

// Null covers both a class without a component and a component without the field; owner is meant
// to be used only when the result is not null.
const FieldInfo* fieldOf(Scene& scene, const MemberName& field, Component*& owner) {
    owner = findReceiver(scene, field.className);
    const FieldInfo* f = owner ? owner->classInfo().findField(field.member) : nullptr;
    if (!f) warnNotReceived(field);
    return f;
}

bool callOn(Component& c, const OpInfo& info, const MemberName& op, std::span<const Value> args) {
    Value result;
    std::string error;
    if (eng::callOp(info, &c, args, result, error)) return true;
    State& s = state();
    // The key string is built in the shared buffer, so a call that keeps failing does not allocate
    // for its key once the buffer is large enough.
    s.key.assign("args:").append(op.className).append(".").append(op.member);
    if (s.warned.find(s.key) == s.warned.end()) {
        s.warned.emplace(s.key);
        Log::warning("by name: " + std::string(op.className) + "." + std::string(op.member) + ": " + error);
    }
    return false;
}

} // namespace

// True only for the first report of a name. The place is not part of the key, so the same name
// missing on a second object stays silent.
bool warnNotReceived(const MemberName& name, std::string_view where) {
    State& s = state();
    s.key.assign(name.className).append(".").append(name.member);
    if (s.warned.find(s.key) != s.warned.end()) return false;
    s.warned.emplace(s.key);
    std::string text = "by name: " + s.key + ": nothing receives it";
    if (!where.empty()) text += " (on " + std::string(where) + ")";
    Log::warning(text);
    return true;
}

void resetByName() {
    State& s = state();
    s.receivers.clear();
    s.warned.clear();
}

bool callByName(Scene& scene, const MemberName& op, std::span<const Value> args) {
    Component* c = findReceiver(scene, op.className);
    const OpInfo* info = c ? c->classInfo().findOp(op.member) : nullptr;
    if (!info) {
        warnNotReceived(op);
        return false;
    }
    return callOn(*c, *info, op, args);
}

bool callByName(Scene& scene, const MemberName& op, float arg) {
    const Value v = Value::of(arg);
    // The span points at the local value, which lives until the call returns.
    return callByName(scene, op, std::span<const Value>(&v, 1));
}

bool boolByName(Scene& scene, const MemberName& field, bool fallback) {
    Component* c = nullptr;
    const FieldInfo* f = fieldOf(scene, field, c);
    if (!f) return fallback;
    const Value v = f->get(c);
    // A field that is not a bool counts as true when its number is not zero.
    return v.type == Value::Type::Bool ? v.b : v.asNumber() != 0.0;
}

int intByName(Scene& scene, const MemberName& field, int fallback) {
    Component* c = nullptr;
    const FieldInfo* f = fieldOf(scene, field, c);
    if (!f) return fallback;
    const Value v = f->get(c);
    if (!v.isNumber()) return fallback;
    // A float field is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    return v.type == Value::Type::Int ? v.i : static_cast<int>(v.f);
}

float floatByName(Scene& scene, const MemberName& field, float fallback) {
    Component* c = nullptr;
    const FieldInfo* f = fieldOf(scene, field, c);
    if (!f) return fallback;
    const Value v = f->get(c);
    return v.isNumber() ? static_cast<float>(v.asNumber()) : fallback;
}

// Gives back the component itself, but only when it also has the operation, so a caller can tell
// beforehand whether a call has somewhere to go.
Component* receiverByName(Scene& scene, const MemberName& op) {
    Component* c = findReceiver(scene, op.className);
    if (c && c->classInfo().findOp(op.member)) return c;
    warnNotReceived(op);
    return nullptr;
}

// Every component of the object that has the operation is called, whatever its class; the class
// name in op serves only the warnings. A call that fails on its arguments is not counted.
int sendByName(SceneObject& object, const MemberName& op, std::span<const Value> args) {
    int called = 0;
    // By index: an operation may add a component to its own object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (const OpInfo* info = c.classInfo().findOp(op.member))
            if (callOn(c, *info, op, args)) ++called;
    }
    if (called == 0) warnNotReceived(op, object.name());
    return called;
}

bool readByName(const SceneObject& object, const MemberName& field, Value& out) {
    // The first component with such a field answers, in the order the object holds them. When none
    // has it, out keeps its previous value.
    for (const auto& c : object.components()) {
        if (const FieldInfo* f = c->classInfo().findField(field.member)) {
            out = f->get(c.get());
            return true;
        }
    }
    warnNotReceived(field, object.name());
    return false;
}

} // namespace eng
