// Null-safe show / hide / text helpers for the scene references the managers are wired with:
// a reference the scene leaves empty is skipped, never a crash.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class SceneObject;
}

namespace relvano {

void show(eng::SceneObject* o);
void hide(eng::SceneObject* o);
void setShown(eng::SceneObject* o, bool shown);
bool isShown(const eng::SceneObject* o);

// Writes the text of the object's UI text (the label of a timer, a score line): the first
// component on it with a described "text" field. An object without one is left alone.
void setText(eng::SceneObject* o, std::string_view text);
// That text ("" when the object has none).
std::string textOf(const eng::SceneObject* o);

} // namespace relvano
