/*
 * Exposes the text's properties by name through describe(), with a setter that changes all four
 * colour parts at once.
 */
#include "engine/UiText.h"

namespace eng {

void UiText::describe(Describer& d) {
    d.field("text", text);
    d.field("font", font);
    d.field("fontSize", fontSize);
    d.field("alignment", alignment);
    d.field("red", color.r);
    d.field("green", color.g);
    d.field("blue", color.b);
    d.field("alpha", color.a);
    d.op("setColor", &UiText::setColor);
}

} // namespace eng
