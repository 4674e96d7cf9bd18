// A value passed to or read from a named operation or field: what the console, scenario
// scripts, buttons and delayed calls hand over when they reach game code by name.
#pragma once

#include <string>
#include <string_view>

namespace eng {

struct Value {
    enum class Type { None, Bool, Int, Float, String };

    Type type = Type::None;
    bool b = false;
    int i = 0;
    float f = 0.f;
    std::string s;

    static Value none() { return {}; }
    static Value of(bool v) {
        Value r;
        r.type = Type::Bool;
        r.b = v;
        return r;
    }
    static Value of(int v) {
        Value r;
        r.type = Type::Int;
        r.i = v;
        return r;
    }
    static Value of(float v) {
        Value r;
        r.type = Type::Float;
        r.f = v;
        return r;
    }
    static Value of(std::string_view v) {
        Value r;
        r.type = Type::String;
        r.s = v;
        return r;
    }
    static Value of(const char* v) { return of(std::string_view(v)); }

    bool isNumber() const { return type == Type::Int || type == Type::Float; }
    double asNumber() const { return type == Type::Int ? i : type == Type::Float ? f : b ? 1.0 : 0.0; }

    // How the console prints it: numbers in shortest round-trip form, booleans as true/false,
    // strings as they are.
    std::string toString() const;
};

const char* typeName(Value::Type t);

// Formats a float the way the console prints it: integral values without a fraction
// ("93"), others with up to 6 significant decimals ("1.23").
std::string formatNumber(double v);

} // namespace eng
