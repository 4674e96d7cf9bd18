/*
 * Words a value's type and contents as text, with formatNumber() handling the floats.
 */
#include "engine/Value.h"

#include <cmath>
#include <cstdio>

namespace eng {

const char* typeName(Value::Type t) {
    switch (t) {
    case Value::Type::None:
        return "nothing";
    case Value::Type::Bool:
        return "a boolean";
    case Value::Type::Int:
        return "an integer";
    case Value::Type::Float:
        return "a number";
    case Value::Type::String:
        return "a string";
    }
    return "?";
}

std::string formatNumber(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Below 1e15 a whole number has at most 15 digits, so it prints in full and fits buf; 1e15
    // itself goes on to %.6g and prints as 1e+15.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[32];
    // Six significant digits, trailing zeros dropped: 1234.5678 becomes 1234.57 and 0.5 stays 0.5.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string Value::toString() const {
    switch (type) {
    case Type::None:
        return "";
    case Type::Bool:
        return b ? "true" : "false";
    case Type::Int:
        return std::to_string(i);
    case Type::Float:
        return formatNumber(f);
    case Type::String:
        return s;
    }
    return "";
}

} // namespace eng
