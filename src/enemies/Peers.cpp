/*
 * Finds a component by class name and reads its fields or calls its operations by name, so the
 * caller needs no knowledge of its type. Every access goes through get, which keeps the component
 * it found and checks it again before reuse. Getters return the caller's fallback when the
 * component or field is absent, and call returns false.
 */
#include "enemies/Peers.h"

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <string>

namespace relvano {

eng::Component* Peer::get(eng::Scene& scene) {
    if (scene_ == &scene && component_) {
        // The handle alone is not enough: a later scene may reuse the slot, so the kept pointer
        // must still be one of that object's components and of the right class.
        eng::ObjectHandle h{objectIndex_, objectGeneration_};
        if (eng::SceneObject* o = scene.resolve(h)) {
            for (const auto& c : o->components())
                if (c.get() == component_ && c->classInfo().name() == className_) return component_;
        }
        component_ = nullptr;
    }
    const std::int64_t frame = scene.runtime().time.frameCount;
    // A failed search is remembered for this scene and frame, so repeated reads of an absent
    // component cost one search per frame. The next frame looks again.
    if (missScene_ == &scene && missFrame_ == frame) return nullptr;
    eng::Component* found = scene.findComponentByClass(className_);
    if (!found) {
        missScene_ = &scene;
        missFrame_ = frame;
        return nullptr;
    }
    scene_ = &scene;
    component_ = found;
    const eng::ObjectHandle h = found->gameObject().handle();
    objectIndex_ = h.index;
    objectGeneration_ = h.generation;
    missScene_ = nullptr;
    return found;
}

namespace {

bool readFrom(eng::Component& c, std::string_view field, eng::Value& out) {
    const eng::FieldInfo* f = c.classInfo().findField(field);
    if (!f) return false;
    out = f->get(&c);
    return true;
}

} // namespace

bool Peer::getBool(eng::Scene& scene, std::string_view field, bool fallback) {
    eng::Component* c = get(scene);
    eng::Value v;
    if (!c || !readFrom(*c, field, v)) return fallback;
    // A field that is not a Bool counts as true when its number is not zero.
    return v.type == eng::Value::Type::Bool ? v.b : v.asNumber() != 0.0;
}

int Peer::getInt(eng::Scene& scene, std::string_view field, int fallback) {
    eng::Component* c = get(scene);
    eng::Value v;
    if (!c || !readFrom(*c, field, v) || !v.isNumber()) return fallback;
    // A float field is cut toward zero: 2.9 reads as 2.
    return v.type == eng::Value::Type::Int ? v.i : static_cast<int>(v.f);
}

float Peer::getFloat(eng::Scene& scene, std::string_view field, float fallback) {
    eng::Component* c = get(scene);
    eng::Value v;
    if (!c || !readFrom(*c, field, v) || !v.isNumber()) return fallback;
    return static_cast<float>(v.asNumber());
}

bool Peer::call(eng::Scene& scene, std::string_view op, std::span<const eng::Value> args) {
    eng::Component* c = get(scene);
    if (!c) return false;
    const eng::OpInfo* info = c->classInfo().findOp(op);
    if (!info) return false;
    eng::Value result;
    std::string error;
    // The operation's result and error text are dropped; the caller learns only whether the call
    // succeeded.
    return eng::callOp(*info, c, args, result, error);
}

bool Peer::call(eng::Scene& scene, std::string_view op, float arg) {
    const eng::Value v = eng::Value::of(arg);
    return call(scene, op, std::span<const eng::Value>(&v, 1));
}

// Takes the first component, in the object's own order, that has such a field, whatever its class.
// When none has it, out is left as it was.
bool readField(const eng::SceneObject& object, std::string_view field, eng::Value& out) {
    for (const auto& c : object.components())
        if (readFrom(*c, field, out)) return true;
    return false;
}

} // namespace relvano
