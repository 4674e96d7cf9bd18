// Field readers beside ContentFile's for the tables with floats, flags and points: an absent
// field keeps the default, a field of the wrong type is reported ("expected a number") and keeps
// the default. Each returns whether the field was read.
#pragma once

#include "scene/ContentFile.h"

#include "engine/Math.h"

#include <cmath>
#include <string>
#include <string_view>

namespace relvano::contentFields {

inline bool readFloat(ContentFile& file, const nlohmann::json& object, std::string_view key,
                      const std::string& path, float& out) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > 1e30) {
        file.problem(fieldPath(path, key), "expected a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

inline bool readBool(ContentFile& file, const nlohmann::json& object, std::string_view key,
                     const std::string& path, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (!it->is_boolean()) {
        file.problem(fieldPath(path, key), "expected true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

// [x, y]
inline bool readPoint(ContentFile& file, const nlohmann::json& value, const std::string& path,
                      eng::Vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
        !std::isfinite(value[0].get<double>()) || !std::isfinite(value[1].get<double>())) {
        file.problem(path, "expected a point [x, y]");
        return false;
    }
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

// A member name of one of the game's enumerations.
template <class E>
bool readEnum(ContentFile& file, const nlohmann::json& object, std::string_view key, const std::string& path,
              E& out) {
    std::string text;
    if (!file.readString(object, key, path, text)) return false;
    E v{};
    if (!parseEnum(text, v)) {
        file.problem(fieldPath(path, key), "\"" + text + "\" is none of " + enumNames(E{}));
        return false;
    }
    out = v;
    return true;
}

} // namespace relvano::contentFields
