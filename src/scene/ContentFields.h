// Field readers beside ContentFile's for the tables with floats, flags and points: an absent
// field keeps the default, a field of the wrong type or outside its range is reported ("expected
// a number from 0 to 1000, got ...") and keeps the default. Each returns whether the field was
// read. Every number of a table reaches the game's rules, physics or timing, so none is
// unbounded: the default range is what any authored value could sensibly be.
#pragma once

#include "scene/ContentFile.h"

#include "engine/Math.h"

#include <string>
#include <string_view>

namespace relvano::contentFields {

inline constexpr double kMaxContentNumber = 1e6;

inline bool readFloat(ContentFile& file, const nlohmann::json& object, std::string_view key,
                      const std::string& path, float& out, double min = -kMaxContentNumber,
                      double max = kMaxContentNumber) {
    return file.readFloat(object, key, path, out, min, max);
}

inline bool readBool(ContentFile& file, const nlohmann::json& object, std::string_view key,
                     const std::string& path, bool& out) {
    return file.readBool(object, key, path, out);
}

// [x, y]
inline bool readPoint(ContentFile& file, const nlohmann::json& value, const std::string& path, eng::Vec2& out,
                      double min = -kMaxContentNumber, double max = kMaxContentNumber) {
    return file.readPoint(value, path, out, min, max);
}

// A member name of one of the game's enumerations.
template <class E>
bool readEnum(ContentFile& file, const nlohmann::json& object, std::string_view key, const std::string& path,
              E& out) {
    std::string text;
    if (!file.readString(object, key, path, text)) return false;
    E v{};
    if (!parseEnum(text, v)) {
        file.problem(fieldPath(path, key), "\"" + text.substr(0, 40) + "\" is none of " + enumNames(E{}));
        return false;
    }
    out = v;
    return true;
}

} // namespace relvano::contentFields
