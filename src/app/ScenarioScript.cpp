/*
 * Turns scenario text into a list of commands and holds the value rules the runner shares: how a
 * literal is compared with a live value and how text is made printable. parseScenario() cuts the
 * text into lines, tokenize() splits a line into tokens, and parseCommand() picks the command by
 * its first word and checks its shape. Helpers report problems without a line number;
 * parseScenario() adds it and stops at the first bad line. Whether a control, class or field
 * exists is not known here and is left to the run.
 */
#include "app/ScenarioScript.h"

#include <cstdio>

#include "app/CommandLine.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

namespace relvano::app {
namespace {

// The text has its quotes and escapes already removed, so quoted is what still tells the string
// "12" from the number 12. begin is an offset into the original line, needed to recover the
// spacing between tokens.
struct Token {
    std::string text;
    bool quoted = false;
    std::size_t begin = 0; // where it starts in the line (its opening quote, if quoted)
};

// Counting '\r' as space lets files with CRLF line ends parse like any other, since lines are cut
// at '\n' alone.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits a line into tokens up to a '#' outside quotes; contentEnd is where the comment (or the
// line) starts, so "expect log" can take the rest of the line as it was written.
bool tokenize(std::string_view line, std::vector<Token>& out, std::size_t& contentEnd, std::string& error) {
    out.clear();
    std::size_t i = 0;
    contentEnd = line.size();
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            // Cuts the content off at the comment; without one, contentEnd keeps the line's full
            // length set above.
            contentEnd = i;
            return true;
        }
        Token t;
        t.begin = i;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character has nothing to escape, so the loop ends
                    // with closed still false and the line is reported as unterminated.
                    if (i + 1 >= line.size()) break;
                    const char e = line[i + 1];
                    if (e != '"' && e != '\\') {
                        error = std::string("unknown escape \\") + e + " in a string (only \\\" and \\\\)";
                        return false;
                    }
                    t.text += e;
                    i += 2;
                    continue;
                }
                t.text += c;
                ++i;
            }
            if (!closed) {
                error = "unterminated string";
                return false;
            }
            // Refuses "a"b, which would otherwise become two tokens with no space between them. A
            // comment may follow directly, as in "a"#note.
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                error = "a quoted string must be followed by a space";
                return false;
            }
        } else {
            // A '#' ends a bare token even without a space before it: Fire#1 gives Fire and a
            // comment. A name containing '#' has to be quoted.
            while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    error = "stray quote in '" + std::string(line.substr(t.begin, i + 1 - t.begin)) + "'";
                    return false;
                }
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

// A quoted word is never a keyword, so quoting is enough to keep text from being read as part of
// the command's form.
bool isKeyword(const Token& t, std::string_view word) {
    return !t.quoted && t.text == word;
}

// An empty string is refused, and a leading digit is accepted. The cast is needed because isalnum
// is undefined for negative char values.
bool isIdentifier(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Splits at the first dot and leaves c unchanged on failure. "A.b.c" gives the member "b.c", whose
// dot fails isIdentifier(), so exactly one dot is allowed; "A." fails on the empty member.
bool parseMemberRef(const Token& t, Command& c, std::string& error) {
    const auto dot = t.text.find('.');
    if (!t.quoted && dot != std::string::npos) {
        const std::string_view cls = std::string_view(t.text).substr(0, dot);
        const std::string_view member = std::string_view(t.text).substr(dot + 1);
        if (isIdentifier(cls) && isIdentifier(member)) {
            c.className = cls;
            c.member = member;
            return true;
        }
    }
    error = "expected Class.name, got '" + t.text + "'";
    return false;
}

// Quoted and bare tokens are both taken, so a name may contain spaces. An empty one can only come
// from "".
bool parseName(const Token& t, std::string_view what, std::string& out, std::string& error) {
    if (t.text.empty()) {
        error = std::string(what) + " must not be empty";
        return false;
    }
    out = t.text;
    return true;
}

bool parseWhole(const Token& t, std::string_view what, std::uint64_t& out, std::string& error) {
    if (t.quoted || !parseUnsigned(t.text, out)) {
        error = std::string(what) + " expects a whole number 0 or more, got '" + t.text + "'";
        return false;
    }
    return true;
}

bool parseValueToken(const Token& t, eng::Value& out, std::string& error) {
    return parseLiteral(t.text, t.quoted, out, error);
}

// The canvas the pointer lines are written in: 1280 x 720 units, origin top-left, y down.
constexpr float kCanvasWidth = 1280.f;
// The error text in parseCanvasCoordinate() spells out 1280 x 720 itself, so a change of size must
// be made there as well.
constexpr float kCanvasHeight = 720.f;

// Both edges are included: x may be 0 or 1280. parseLiteral() yields finite numbers only, so the
// range test need not consider NaN. Its own message is dropped in favour of one that names the
// axis.
bool parseCanvasCoordinate(const Token& t, std::string_view axis, float limit, float& out,
                           std::string& error) {
    eng::Value v;
    std::string why;
    if (t.quoted || !parseLiteral(t.text, false, v, why) || !v.isNumber()) {
        error = "pointer " + std::string(axis) + " expects a number, got '" + t.text + "'";
        return false;
    }
    const float f = v.type == eng::Value::Type::Int ? static_cast<float>(v.i) : v.f;
    if (f < 0.f || f > limit) {
        error = "pointer " + std::string(axis) + " " + t.text + " is outside the 1280 x 720 canvas (0 to " +
                eng::formatNumber(limit) + ")";
        return false;
    }
    out = f;
    return true;
}

// One line's command; false with a message (without the line number) when it is malformed.
bool parseCommand(std::string_view line, const std::vector<Token>& tok, std::size_t contentEnd, Command& c,
                  std::string& error) {
    // Needs at least one token; parseScenario() skips lines that have none.
    const std::string& word = tok[0].text;
    const std::size_t n = tok.size();
    // Returns false so that a branch can set the message and fail in one statement.
    auto usage = [&](std::string_view form) {
        error = "usage: " + std::string(form);
        return false;
    };
    if (tok[0].quoted) {
        error = "expected a command, got a quoted string";
        return false;
    }

    if (word == "seed") {
        if (n != 2) return usage("seed N");
        c.kind = CommandKind::Seed;
        return parseWhole(tok[1], "seed", c.count, error);
    }
    if (word == "advance") {
        if (n != 2) return usage("advance SECONDS");
        c.kind = CommandKind::Advance;
        if (tok[1].quoted || !parseNonNegativeSeconds(tok[1].text, c.seconds)) {
            error = "advance expects a number of seconds from 0 to 1000000000, got '" + tok[1].text + "'";
            return false;
        }
        return true;
    }
    if (word == "frames" || word == "steps") {
        if (n != 2) return usage(word + " N");
        c.kind = word == "frames" ? CommandKind::Frames : CommandKind::Steps;
        if (tok[1].quoted || !parseCount(tok[1].text, c.count)) {
            error = word + " expects a whole number from 0 to 1000000000, got '" + tok[1].text + "'";
            return false;
        }
        return true;
    }
    if (word == "tap" || word == "press" || word == "release") {
        if (n != 2) return usage(word + " CONTROL");
        c.kind = word == "tap"     ? CommandKind::Tap
                 : word == "press" ? CommandKind::Press
                                   : CommandKind::Release;
        return parseName(tok[1], "a control name", c.name, error);
    }
    if (word == "key") {
        if (n != 2) return usage("key NAME");
        c.kind = CommandKind::Key;
        c.name = tok[1].text;
        if (c.name.empty() || c.name.size() > 40) {
            error = "key expects a key's name (at most 40 bytes), got '" + c.name.substr(0, 40) + "'";
            return false;
        }
        return true;
    }
    if (word == "pointer") {
        if (n >= 2 && isKeyword(tok[1], "up")) {
            if (n != 2) return usage("pointer up");
            c.kind = CommandKind::PointerUp;
            return true;
        }
        const bool down = n >= 2 && isKeyword(tok[1], "down");
        if (!down && !(n >= 2 && isKeyword(tok[1], "move")))
            return usage("pointer down X Y, pointer move X Y, or pointer up");
        if (n != 4) return usage(std::string("pointer ") + (down ? "down" : "move") + " X Y");
        c.kind = down ? CommandKind::PointerDown : CommandKind::PointerMove;
        // The && stops at the first bad coordinate, so when both are wrong the message is about x.
        return parseCanvasCoordinate(tok[2], "x", kCanvasWidth, c.x, error) &&
               parseCanvasCoordinate(tok[3], "y", kCanvasHeight, c.y, error);
    }
    if (word == "call") {
        if (n < 2) return usage("call Class.operation [arguments...]");
        c.kind = CommandKind::Call;
        if (!parseMemberRef(tok[1], c, error)) return false;
        // Takes any number of arguments, since the operation's signature is not known until the
        // call is run. Each keeps the type it was written with: 1 "x" gives an Int and a String.
        for (std::size_t i = 2; i < n; ++i) {
            eng::Value v;
            if (!parseValueToken(tok[i], v, error)) return false;
            c.values.push_back(std::move(v));
        }
        return true;
    }
    if (word == "set") {
        if (n != 3) return usage("set Class.field VALUE");
        c.kind = CommandKind::Set;
        // The slot must exist before parseValueToken() writes into it, and the runner reads
        // values[0] without checking the size.
        c.values.resize(1);
        return parseMemberRef(tok[1], c, error) && parseValueToken(tok[2], c.values[0], error);
    }
    if (word == "get") {
        // The word "count" cannot hide a field, because a field reference must contain a dot. The
        // same holds for the keywords after "expect".
        if (n >= 2 && isKeyword(tok[1], "count")) {
            if (n != 4 || !isKeyword(tok[2], "tag")) return usage("get count tag TAG");
            c.kind = CommandKind::GetCount;
            return parseName(tok[3], "a tag", c.name, error);
        }
        if (n != 2) return usage("get Class.field");
        c.kind = CommandKind::Get;
        return parseMemberRef(tok[1], c, error);
    }
    if (word == "expect") {
        if (n >= 2 && isKeyword(tok[1], "count")) {
            if (n != 5 || !isKeyword(tok[2], "tag")) return usage("expect count tag TAG N");
            c.kind = CommandKind::ExpectCount;
            return parseName(tok[3], "a tag", c.name, error) &&
                   parseWhole(tok[4], "expect count", c.count, error);
        }
        if (n >= 2 && isKeyword(tok[1], "prefs")) {
            if (n != 4) return usage("expect prefs KEY VALUE");
            c.kind = CommandKind::ExpectPrefs;
            c.values.resize(1);
            return parseName(tok[2], "a preference key", c.name, error) &&
                   parseValueToken(tok[3], c.values[0], error);
        }
        if (n >= 2 && isKeyword(tok[1], "log")) {
            c.kind = CommandKind::ExpectLog;
            // A single quoted token is taken with its escapes resolved. Otherwise the text is cut
            // from the line itself, so inner spacing survives: for expect log Saved   slot 2 #
            // note the name is "Saved   slot 2". The line has still been through tokenize(), so a
            // stray quote in bare text is an error. No text, or "", leaves the name empty and
            // gives the usage message.
            if (n == 3 && tok[2].quoted) {
                c.name = tok[2].text;
            } else if (n >= 3) {
                std::string_view rest = line.substr(tok[2].begin, contentEnd - tok[2].begin);
                while (!rest.empty() && isSpace(rest.back()))
                    rest.remove_suffix(1);
                c.name = rest;
            }
            if (c.name.empty()) return usage("expect log TEXT");
            return true;
        }
        if (n >= 2 && isKeyword(tok[1], "sound")) {
            if (n != 3) return usage("expect sound NAME");
            c.kind = CommandKind::ExpectSound;
            return parseName(tok[2], "a clip name", c.name, error);
        }
        if (n != 3) return usage("expect Class.field VALUE");
        c.kind = CommandKind::Expect;
        c.values.resize(1);
        return parseMemberRef(tok[1], c, error) && parseValueToken(tok[2], c.values[0], error);
    }
    if (word == "prefs") {
        if (n >= 2 && isKeyword(tok[1], "set")) {
            if (n != 4) return usage("prefs set KEY VALUE");
            c.kind = CommandKind::PrefsSet;
            c.values.resize(1);
            if (!parseName(tok[2], "a preference key", c.name, error) ||
                !parseValueToken(tok[3], c.values[0], error))
                return false;
            // The runner's prefsSet() stores whatever is not a number as a string, so a Bool must
            // not get that far. A quoted "true" is a String and is accepted.
            if (c.values[0].type == eng::Value::Type::Bool) {
                error = "preferences hold numbers and strings, not true/false";
                return false;
            }
            return true;
        }
        if (n >= 2 && isKeyword(tok[1], "get")) {
            if (n != 3) return usage("prefs get KEY");
            c.kind = CommandKind::PrefsGet;
            return parseName(tok[2], "a preference key", c.name, error);
        }
        return usage("prefs set KEY VALUE, or prefs get KEY");
    }
    if (word == "log") {
        if (n != 2 || !isKeyword(tok[1], "clear")) return usage("log clear");
        c.kind = CommandKind::LogClear;
        return true;
    }
    if (word == "quit") {
        if (n != 1) return usage("quit");
        c.kind = CommandKind::Quit;
        return true;
    }
    error = "unknown command '" + word + "'";
    return false;
}

} // namespace

// Quoting decides first: "12" and "true" in quotes are strings, whatever they look like. Bare
// words other than true and false must be numbers.
bool parseLiteral(std::string_view token, bool quoted, eng::Value& out, std::string& error) {
    if (quoted) {
        out = eng::Value::of(token);
        return true;
    }
    if (token == "true" || token == "false") {
        out = eng::Value::of(token == "true");
        return true;
    }
    auto bad = [&] {
        error = "'" + std::string(token) + "' is not a value (a number, true/false or a quoted string)";
        return false;
    };
    // [+-] digits [. digits] [e [+-] digits], or [+-] . digits [...]: checked by hand, because
    // from_chars also takes "inf", "nan" and hexadecimal forms.
    std::string_view body = token;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])))
            ++i;
        return i - from;
    };
    // Digits on both sides of the dot are added up, so "5." and ".5" pass with one each while "."
    // has none and is refused.
    std::size_t mantissaDigits = digits();
    bool integral = true;
    if (i < body.size() && body[i] == '.') {
        integral = false;
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return bad();
    // An exponent makes the value a Float even when it is whole: 1e3 is 1000 as a Float. The
    // exponent needs a digit of its own, so "1e" is refused.
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        integral = false;
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        if (digits() == 0) return bad();
    }
    // Leftover characters mean it was no number: "12px" stops after two of four.
    if (i != body.size()) return bad();

    // from_chars takes a leading '-' but not '+', so the sign was stripped above and only the
    // minus is put back.
    const std::string text = (negative ? "-" : "") + std::string(body);
    if (integral) {
        // Parsed wider than an int so the limit can be tested: 3000000000 fits here but is past
        // INT_MAX and refused. Longer numbers make from_chars itself report an error.
        long long v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || v < INT_MIN || v > INT_MAX) {
            error = "'" + std::string(token) + "' is out of range for a whole number";
            return false;
        }
        out = eng::Value::of(static_cast<int>(v));
        return true;
    }
    // Parsed as double so the limit can be tested before narrowing: 1e39 is finite here but larger
    // than FLT_MAX, and converting it to float would be undefined.
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) ||
        std::fabs(v) > FLT_MAX) {
        error = "'" + std::string(token) + "' is out of range for a number";
        return false;
    }
    out = eng::Value::of(static_cast<float>(v));
    return true;
}

// Two Ints must be equal exactly. Other number pairs match within kNumberTolerance or when they
// round to the same float: a Float field holding 16777216 matches the literal 16777217, which a
// float cannot represent. NaN matches nothing, and there is no conversion between numbers, Bools
// and strings.
bool valuesMatch(const eng::Value& actual, const eng::Value& expected) {
    if (actual.isNumber() && expected.isNumber()) {
        if (actual.type == eng::Value::Type::Int && expected.type == eng::Value::Type::Int)
            return actual.i == expected.i;
        const double a = actual.asNumber();
        const double e = expected.asNumber();
        if (std::isnan(a) || std::isnan(e)) return false;
        return std::fabs(a - e) <= kNumberTolerance || static_cast<float>(a) == static_cast<float>(e);
    }
    if (actual.type != expected.type) return false;
    if (actual.type == eng::Value::Type::Bool) return actual.b == expected.b;
    if (actual.type == eng::Value::Type::String) return actual.s == expected.s;
    return actual.type == eng::Value::Type::None;
}

// Tells whether a comparison makes sense at all, before valuesMatch() decides it. Int and Float
// accept either kind of number; a field of type None can be compared with nothing.
bool literalComparable(eng::Value::Type fieldType, const eng::Value& literal) {
    switch (fieldType) {
    case eng::Value::Type::Int:
    case eng::Value::Type::Float:
        return literal.isNumber();
    case eng::Value::Type::Bool:
        return literal.type == eng::Value::Type::Bool;
    case eng::Value::Type::String:
        return literal.type == eng::Value::Type::String;
    case eng::Value::Type::None:
        return false;
    }
    return false;
}

// Control bytes become escapes, a newline turning into \x0a, so the result stays on one line;
// bytes from 0x80 up pass unchanged, which keeps UTF-8 text. The limit is tested before each byte
// is added, so an escape may run up to three bytes past it. The size given after a cut is that of
// the whole input.
std::string printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= maxBytes) {
            out += "… (" + std::to_string(text.size()) + " bytes)";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// On failure commands still holds the lines parsed before the bad one, so the caller must go by
// the return value. Empty text succeeds with no commands.
bool parseScenario(std::string_view text, std::vector<Command>& commands, std::string& error) {
    commands.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the
    // first command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Token> tokens;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The <= lets empty text, and the empty piece after a final newline, pass through as a blank
    // line. The break below ends the loop after the last piece.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        const std::string_view line = text.substr(pos, end - pos);
        // Blank and comment lines are counted too, so that messages here and at run time give the
        // line number an editor shows.
        ++lineNumber;
        pos = end + 1;

        std::size_t contentEnd = 0;
        std::string problem;
        if (!tokenize(line, tokens, contentEnd, problem)) {
            error = "line " + std::to_string(lineNumber) + ": " + printable(problem);
            return false;
        }
        if (!tokens.empty()) {
            Command c;
            c.line = lineNumber;
            if (!parseCommand(line, tokens, contentEnd, c, problem)) {
                error = "line " + std::to_string(lineNumber) + ": " + printable(problem);
                return false;
            }
            commands.push_back(std::move(c));
        }
        if (nl == std::string_view::npos) break;
    }
    return true;
}

} // namespace relvano::app
