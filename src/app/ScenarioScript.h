// The scenario language, parsed: one command a line, checked for form (command names, argument
// counts, numbers, quoting) before anything runs. What the names refer to — classes, fields,
// controls — is checked when the command runs, against the live scene.
#pragma once

#include "engine/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace relvano::app {

enum class CommandKind {
    Seed,        // seed N
    Advance,     // advance S
    Frames,      // frames N
    Steps,       // steps N
    Tap,         // tap CONTROL
    Press,       // press CONTROL
    Release,     // release CONTROL
    PointerDown, // pointer down X Y   (canvas units: 1280 x 720, origin top-left, y down)
    PointerMove, // pointer move X Y
    PointerUp,   // pointer up
    Key,         // key NAME            (a key press for whatever waits for one: the controls panel)
    Call,        // call Class.op [args...]
    Set,         // set Class.field VALUE
    Get,         // get Class.field
    Expect,      // expect Class.field VALUE
    GetCount,    // get count tag TAG
    ExpectCount, // expect count tag TAG N
    PrefsSet,    // prefs set KEY VALUE
    PrefsGet,    // prefs get KEY
    ExpectPrefs, // expect prefs KEY VALUE
    LogClear,    // log clear
    ExpectLog,   // expect log TEXT
    ExpectSound, // expect sound NAME
    Quit,        // quit
};

struct Command {
    CommandKind kind = CommandKind::Quit;
    int line = 0;
    std::string className;          // Call, Set, Get, Expect
    std::string member;             // the operation or field
    std::string name;               // control, tag, preference key, log text or clip
    std::vector<eng::Value> values; // call arguments; the value of Set / Expect / PrefsSet / ExpectPrefs
    double seconds = 0.0;           // Advance
    float x = 0.f, y = 0.f;         // PointerDown, PointerMove
    std::uint64_t count = 0;        // Seed, Frames, Steps, ExpectCount
};

// Parses a whole script. On the first bad line returns false with "line N: ..." in error.
// Text fit to echo in a message: control bytes as \xNN, cut after maxBytes.
std::string printable(std::string_view text, std::size_t maxBytes = 200);

bool parseScenario(std::string_view text, std::vector<Command>& commands, std::string& error);

// A value written in a script: a number (integral without a point or exponent: an integer;
// otherwise a float), true or false, or a quoted string. Bare words are not values.
bool parseLiteral(std::string_view token, bool quoted, eng::Value& out, std::string& error);

// The comparison "expect" makes: numbers (integer or float) equal within kNumberTolerance (or
// equal once rounded to float, for large float fields), booleans and strings exactly. Values
// of different kinds never match.
inline constexpr double kNumberTolerance = 1e-4;
bool valuesMatch(const eng::Value& actual, const eng::Value& expected);

// Whether a script value can be compared with a field of the given type at all (a number with a
// number field, and so on); a script comparing across kinds is a bad script, not a failure.
bool literalComparable(eng::Value::Type fieldType, const eng::Value& literal);

} // namespace relvano::app
