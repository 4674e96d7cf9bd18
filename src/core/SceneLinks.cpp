/*
 * Lets managers switch scene objects and read or write their labels without testing for null or
 * knowing which component class holds the text.
 */
#include "core/SceneLinks.h"

#include "engine/SceneObject.h"

namespace relvano {
namespace {

const eng::FieldInfo* textField(eng::Component& c) {
    const eng::FieldInfo* f = c.classInfo().findField("text");
    // The type check matters because setText() stores a string and textOf() reads the string
    // member; a "text" field of another type is passed over and the search continues.
    return f && f->type == eng::Value::Type::String ? f : nullptr;
}

} // namespace

void show(eng::SceneObject* o) {
    if (o) o->setActive(true);
}

void hide(eng::SceneObject* o) {
    if (o) o->setActive(false);
}

void setShown(eng::SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}

bool isShown(const eng::SceneObject* o) {
    return o && o->activeSelf();
}

void setText(eng::SceneObject* o, std::string_view text) {
    if (!o) return;
    for (const auto& c : o->components()) {
        if (const eng::FieldInfo* f = textField(*c)) {
            f->set(c.get(), eng::Value::of(text));
            return;
        }
    }
}

std::string textOf(const eng::SceneObject* o) {
    if (!o) return {};
    for (const auto& c : o->components())
        if (const eng::FieldInfo* f = textField(*c)) return f->get(c.get()).s;
    return {};
}

} // namespace relvano
