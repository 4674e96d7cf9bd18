/*
 * Loads JSON text, checks it and reads typed, range-checked values from it, turning each problem
 * into a message with file, line, column and field path. open reads a file and passes it to parse,
 * which refuses text nested too deeply, then lets the library build the document and keeps it in
 * root_. The library's values carry no positions, so when a value is refused, fail walks text_
 * again with Walker to find where its path begins. Messages go to errors_ and count_ rises with
 * each one; the value readers leave their output untouched on failure.
 */
#include "engine/JsonReader.h"

#include "engine/PrintableText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>

namespace eng {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A forgiving walk over JSON text that knows, at every value, the path that leads to it. It
// never recurses (so nesting cannot exhaust the stack) and stops quietly at anything it does
// not understand; the parser reports syntax.
class Walker {
public:
    explicit Walker(std::string_view text) : s_(text) {}

    // Calls visit(offset) at the start of every value until it returns false. maxDepth < 0: no
    // limit. Returns false when nesting passed maxDepth (at the offset of the opening bracket).
    bool run(const std::function<bool(std::size_t)>& visit, int maxDepth, std::size_t& deepAt) {
        // Value means that pos_ should be at the start of a value, After that one has just ended
        // and a comma or a closing bracket should follow. stack_ holds one frame for each
        // container still open.
        enum class Want { Value, After };
        Want want = Want::Value;
        skipSpace();
        while (pos_ < s_.size()) {
            if (want == Want::Value) {
                // Called before a container's own frame is pushed, so path() inside visit names
                // the value that starts here and not something within it. Stopping on the
                // visitor's wish returns true, as does running out of text.
                if (visit && !visit(pos_)) return true;
                const char c = s_[pos_];
                if (c == '{' || c == '[') {
                    // With maxDepth 2, the text [[[1]]] stops at its third bracket: two frames are
                    // open, deepAt becomes 2, and path() gives [0][0], the place of the refused
                    // array.
                    if (maxDepth >= 0 && static_cast<int>(stack_.size()) >= maxDepth) {
                        deepAt = pos_;
                        return false;
                    }
                    stack_.push_back({c == '{', 0, {}});
                    ++pos_;
                    skipSpace();
                    // An empty container has no first key or item, so its frame goes at once.
                    // Either closing bracket is accepted, here and below; a mismatch is left to
                    // the parser.
                    if (pos_ < s_.size() && (s_[pos_] == '}' || s_[pos_] == ']')) {
                        stack_.pop_back();
                        ++pos_;
                        want = Want::After;
                    } else if (c == '{') {
                        if (!readKey()) return true;
                    }
                } else if (c == '"') {
                    if (!skipString()) return true;
                    want = Want::After;
                } else {
                    // A number, true, false or null runs up to the next delimiter. An empty run
                    // means there is no value here, as at the closing bracket of [1,], and the
                    // walk ends.
                    const std::size_t start = pos_;
                    while (pos_ < s_.size() && !std::strchr(",]}: \t\r\n", s_[pos_]))
                        ++pos_;
                    if (pos_ == start) return true;
                    want = Want::After;
                }
                if (want == Want::After) skipSpace();
                continue;
            }
            // The root value is complete, so whatever follows it is not walked.
            if (stack_.empty()) return true;
            Frame& top = stack_.back();
            const char c = s_[pos_];
            if (c == ',') {
                ++pos_;
                skipSpace();
                // The frame moves on to its next child before that child is visited: an object
                // takes the new key, an array counts up. Otherwise path() would still name the
                // previous one.
                if (top.object) {
                    if (!readKey()) return true;
                } else {
                    ++top.index;
                }
                want = Want::Value;
            } else if (c == '}' || c == ']') {
                stack_.pop_back();
                ++pos_;
                skipSpace();
            } else {
                return true;
            }
        }
        return true;
    }

    // Joins the open frames from the outermost inwards. In {"a":[5,{"b":1}]} the 1 is reached with
    // key a, index 1 and key b, which gives a[1].b.
    std::string path() const {
        std::string p;
        for (const Frame& f : stack_)
            p = f.object ? jsonFieldPath(p, f.key) : jsonIndexPath(p, f.index);
        return p;
    }

private:
    struct Frame {
        bool object;
        std::size_t index;
        std::string key;
    };

    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n'))
            ++pos_;
    }

    bool skipString() {
        ++pos_;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. A backslash at the very end can carry pos_ past the text, hence the >= test
        // below.
        while (pos_ < s_.size() && s_[pos_] != '"')
            pos_ += s_[pos_] == '\\' ? 2 : 1;
        if (pos_ >= s_.size()) return false;
        ++pos_;
        return true;
    }

    // At a key in an object: reads it, the colon, and stops at the value.
    bool readKey() {
        if (pos_ >= s_.size() || s_[pos_] != '"') return false;
        const std::size_t start = pos_;
        if (!skipString()) return false;
        // The text between the quotes. For "ab" starting at 0, pos_ is now 4 and the length is 4 -
        // 0 - 2 = 2.
        std::string_view raw = s_.substr(start + 1, pos_ - start - 2);
        std::string key(raw);
        if (raw.find('\\') != std::string_view::npos) {
            // Escapes are decoded by the library, so that the key equals the one in the parsed
            // document and paths match. If decoding fails, the raw spelling is kept, as the false
            // turns exceptions off.
            const json decoded = json::parse(s_.substr(start, pos_ - start), nullptr, false);
            if (decoded.is_string()) key = decoded.get<std::string>();
        }
        stack_.back().key = std::move(key);
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != ':') return false;
        ++pos_;
        skipSpace();
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::vector<Frame> stack_;
};

// Turns a byte offset into a line and a column. The column starts at 1 and counts bytes, not
// characters: an offset two bytes after a newline is column 3. An offset past the end is moved
// back to the end.
JsonPlace placeOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    JsonPlace p;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++p.line;
            lineStart = i + 1;
        }
    p.column = static_cast<int>(offset - lineStart) + 1;
    return p;
}

// The path of the last value that starts at or before offset.
std::string pathAt(std::string_view text, std::size_t offset) {
    // Values are visited in text order, so path keeps the latest one until the walk passes offset.
    // In broken text the walk may end sooner, and the last path reached stands.
    Walker w(text);
    std::string path;
    std::size_t deep = 0;
    w.run(
        [&](std::size_t at) {
            if (at > offset) return false;
            path = w.path();
            return true;
        },
        kJsonMaxDepth, deep);
    return path;
}

// A path as a message shows it: a value buried hundreds of levels down is named by its start.
std::string shownPath(std::string_view path) {
    constexpr std::size_t kMax = 80;
    if (path.size() <= kMax) return std::string(path);
    return std::string(path.substr(0, kMax)) + "…";
}

std::string placeText(const std::string& file, JsonPlace p) {
    return file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": ";
}

std::string excerpt(std::string_view s, std::size_t max = 40) {
    // The cut comes before printableText, so max counts bytes of the input and not of what is
    // shown.
    return printableText(s.substr(0, max)) + (s.size() > max ? "…" : "");
}

std::string range(double min, double max) {
    return "from " + jsonNumberText(min) + " to " + jsonNumberText(max);
}

} // namespace

// Six significant digits: 0.5 stays 0.5, while 1234567 becomes 1.23457e+06. The longest such text
// is far shorter than buf.
std::string jsonNumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string jsonIndexPath(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string jsonFieldPath(std::string_view path, std::string_view field) {
    // A field of the root gets no leading dot. Walker and the value readers both build their paths
    // with these helpers, which is what lets locateJsonPath compare them as plain text.
    if (path.empty()) return std::string(field);
    return std::string(path) + "." + std::string(field);
}

std::string describeJson(const json& v) {
    switch (v.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return v.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
        return "the number " + std::to_string(v.get<std::int64_t>());
    // Kept apart from the signed case because an unsigned value can exceed what int64_t holds.
    case json::value_t::number_unsigned:
        return "the number " + std::to_string(v.get<std::uint64_t>());
    case json::value_t::number_float:
        return "the number " + jsonNumberText(v.get<double>());
    case json::value_t::string:
        return "the string \"" + excerpt(v.get_ref<const std::string&>()) + "\"";
    case json::value_t::array:
        return "an array of " + std::to_string(v.size()) + (v.size() == 1 ? " item" : " items");
    case json::value_t::object:
        return "an object with " + std::to_string(v.size()) + (v.size() == 1 ? " key" : " keys");
    default:
        return "a value of another kind";
    }
}

// Finds where the value at path starts, or failing that its nearest enclosing value. Looking for
// a.c in {"a":{"b":1}}, the root matches at offset 0, then a at offset 5, and a.b does not lead to
// a.c, so offset 5 is returned.
JsonPlace locateJsonPath(std::string_view text, std::string_view path) {
    Walker w(text);
    std::size_t best = 0, bestLength = 0, deep = 0;
    bool found = false;
    w.run(
        [&](std::size_t at) {
            const std::string here = w.path();
            if (here == path) {
                best = at;
                found = true;
                return false;
            }
            // The match must end at a dot or a bracket, so that ab is not taken for a parent of
            // abc. Indexing path is in range here: an equal prefix of the same length has already
            // returned above.
            const bool prefix = here.size() <= path.size() && path.substr(0, here.size()) == here &&
                                (here.empty() || path[here.size()] == '.' || path[here.size()] == '[');
            if (prefix && (here.size() > bestLength || (here.empty() && bestLength == 0))) {
                best = at;
                bestLength = here.size();
            }
            return true;
        },
        kJsonMaxDepth, deep);
    (void)found;
    return placeOf(text, best);
}

std::optional<JsonTooDeep> findJsonTooDeep(std::string_view text, int maxDepth) {
    Walker w(text);
    std::size_t at = 0;
    // True also covers text the walk could not follow; syntax errors are for the parser to report.
    // After false, the open frames still give the path of the bracket that went too deep.
    if (w.run({}, maxDepth, at)) return std::nullopt;
    return JsonTooDeep{at, w.path()};
}

JsonReader::JsonReader(std::string shownAs, std::vector<std::string>& errors)
    : shownAs_(std::move(shownAs)), errors_(errors) {}

bool JsonReader::open(const fs::path& file) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    // Tested before ec, since a missing file can set ec as well and would then get the system's
    // wording instead of this one.
    if (st.type() == fs::file_type::not_found) {
        errors_.push_back(shownAs_ + ": cannot open " + file.string() + " (no such file)");
        ++count_;
        return false;
    }
    if (ec || !fs::is_regular_file(st)) {
        errors_.push_back(shownAs_ + ": cannot open " + file.string() + " (" +
                          (ec                     ? ec.message()
                           : fs::is_directory(st) ? "a folder, not a file"
                                                  : "not a regular file") +
                          ")");
        ++count_;
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // Checked before reading, so an oversized file is never loaded into memory. If the size cannot
    // be told, reading goes ahead.
    if (!ec && size > kJsonMaxFileBytes) {
        errors_.push_back(shownAs_ + ": cannot open " + file.string() + " (" + std::to_string(size) +
                          " bytes, more than any such file can be)");
        ++count_;
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), {});
    // A file that did not open has its fail flag set but not its end-of-file flag, which is the
    // case caught here.
    if (!in && !in.eof()) {
        errors_.push_back(shownAs_ + ": cannot open " + file.string() + " (" + std::strerror(errno) + ")");
        ++count_;
        return false;
    }
    return parse(std::move(text));
}

bool JsonReader::parse(std::string text) {
    // Stored first because root_ and text_ must belong together: fail looks up places in text_
    // whenever root_ is set. root_ stays empty unless the whole parse succeeds.
    text_ = std::move(text);
    root_.reset();
    // Comes before the library's parser, so text nested beyond the limit is never built into a
    // document.
    if (auto deep = findJsonTooDeep(text_)) {
        const std::string field = deep->path.empty() ? "" : "field " + shownPath(deep->path) + ": ";
        errors_.push_back(placeText(shownAs_, placeOf(text_, deep->offset)) + field + "nested more than " +
                          std::to_string(kJsonMaxDepth) + " levels deep");
        ++count_;
        return false;
    }
    // The SAX form reports where every failure is, including a number too large for any type
    // ("1e400"), which the plain parse throws as a different error without a position.
    struct Sax : nlohmann::detail::json_sax_dom_parser<json> {
        using nlohmann::detail::json_sax_dom_parser<json>::json_sax_dom_parser;
        // A position counted from 1, with 0 meaning none was reported. In [1e400] the number ends
        // at position 6 and its token is 5 long, so 6 - 5 + 1 = 2 points at its first digit.
        std::size_t errorAt = 0;
        std::string errorText;
        bool parse_error(std::size_t position, const std::string& token,
                         const nlohmann::detail::exception& e) {
            // A number too large is reported just past its digits; the message points at its start.
            errorAt = e.id == 406 && position > token.size() ? position - token.size() + 1 : position;
            // The library's own prefix, line and column are cut away, since placeText already
            // gives the place. Each cut is made only if the text starts as expected, so other
            // wordings pass through whole. The 35 taken off below is the length of the phrase
            // tested there.
            std::string what = e.what();
            // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
            if (auto close = what.find("] ");
                what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
                what = what.substr(close + 2);
            if (what.rfind("parse error", 0) == 0)
                if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
            if (what.rfind("syntax error while parsing value - ", 0) == 0) what = what.substr(35);
            errorText = what.empty() ? "near '" + excerpt(token) + "'" : excerpt(what, 160);
            return false;
        }
    };
    json doc;
    Sax sax(doc, false);
    // The last two arguments make anything after the root value an error and do not allow
    // comments.
    const bool parsed = json::sax_parse(text_, &sax, nlohmann::detail::input_format_t::json, true, false);
    if (!parsed || sax.is_errored()) {
        // From the position counted from 1 to the offset counted from 0 that placeOf and pathAt
        // take.
        const std::size_t at = sax.errorAt > 0 ? sax.errorAt - 1 : 0;
        const std::string path = pathAt(text_, at);
        errors_.push_back(placeText(shownAs_, placeOf(text_, at)) +
                          (path.empty() ? "" : "field " + shownPath(path) + ": ") +
                          "not valid JSON: " + (sax.errorText.empty() ? "unreadable" : sax.errorText));
        ++count_;
        return false;
    }
    root_ = std::move(doc);
    return true;
}

// Without a document there is nothing to look path up in, so the message carries just the file's
// name. With one, the text is walked again for each failure, a cost paid only when something is
// wrong.
void JsonReader::fail(std::string_view path, std::string_view reason) {
    ++count_;
    std::string m = root_ ? placeText(shownAs_, locateJsonPath(text_, path)) : shownAs_ + ": ";
    if (!path.empty()) m.append("field ").append(shownPath(path)).append(": ");
    m.append(reason);
    errors_.push_back(std::move(m));
}

bool JsonReader::intValue(const json& v, std::string_view path, int& out, long long min, long long max) {
    long long n = 0;
    bool good = v.is_number_integer();
    // is_number_integer is true for unsigned values too. One above LLONG_MAX would turn negative
    // in the conversion below and could then pass the range test, so it is refused first. A number
    // written as 3.0 is a float and is refused as well.
    if (v.is_number_unsigned()) good = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(LLONG_MAX);
    if (good) n = v.get<long long>();
    if (!good || n < min || n > max) {
        const bool anyInt = min <= INT_MIN && max >= INT_MAX;
        fail(path,
             (anyInt ? std::string("expected an integer")
                     : "expected an integer from " + std::to_string(min) + " to " + std::to_string(max)) +
                 ", got " + describeJson(v));
        return false;
    }
    // The range test is what makes this cast keep the value, so min and max must themselves lie
    // within int.
    out = static_cast<int>(n);
    return true;
}

bool JsonReader::floatValue(const json& v, std::string_view path, float& out, double min, double max) {
    // NAN stands for anything that is not a number. It fails both comparisons, so the negated test
    // below refuses it; written as d < min || d > max, the test would let it through.
    const double d = v.is_number() ? v.get<double>() : NAN;
    if (!(d >= min && d <= max)) {
        fail(path, "expected a number " + range(min, max) + ", got " + describeJson(v));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::boolValue(const json& v, std::string_view path, bool& out) {
    // No conversion is made: 0, 1 and "true" are refused.
    if (!v.is_boolean()) {
        fail(path, "expected true or false, got " + describeJson(v));
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool JsonReader::stringValue(const json& v, std::string_view path, std::string& out, std::size_t maxLength) {
    if (!v.is_string()) {
        fail(path, "expected a string, got " + describeJson(v));
        return false;
    }
    // The length is in bytes and is checked through a reference, before the string is copied.
    if (v.get_ref<const std::string&>().size() > maxLength) {
        fail(path,
             "expected a string of at most " + std::to_string(maxLength) + " bytes, got " + describeJson(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool JsonReader::pointValue(const json& v, std::string_view path, Vec2& out, double min, double max) {
    const auto inRange = [&](const json& e) {
        return e.is_number() && e.get<double>() >= min && e.get<double>() <= max;
    };
    // The order matters: indexing a constant array past its end is undefined, so the kind and the
    // size are tested before v[0] and v[1]. A value like [3] stops at the size.
    if (!v.is_array() || v.size() != 2 || !inRange(v[0]) || !inRange(v[1])) {
        fail(path, "expected two numbers [x, y], each " + range(min, max) + ", got " + describeJson(v));
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// False means either that the key is missing, which adds no message, or that its value was
// refused, which does. In both cases out keeps what it held, so a caller can put a default there
// first. The other read functions follow the same rule.
bool JsonReader::readInt(const json& object, std::string_view key, std::string_view path, int& out,
                         long long min, long long max) {
    auto it = object.find(key);
    return it != object.end() && intValue(*it, jsonFieldPath(path, key), out, min, max);
}

bool JsonReader::readFloat(const json& object, std::string_view key, std::string_view path, float& out,
                           double min, double max) {
    auto it = object.find(key);
    return it != object.end() && floatValue(*it, jsonFieldPath(path, key), out, min, max);
}

bool JsonReader::readBool(const json& object, std::string_view key, std::string_view path, bool& out) {
    // find gives end() when object is not an object at all, so that counts as a missing key here.
    auto it = object.find(key);
    return it != object.end() && boolValue(*it, jsonFieldPath(path, key), out);
}

bool JsonReader::readString(const json& object, std::string_view key, std::string_view path, std::string& out,
                            std::size_t maxLength) {
    auto it = object.find(key);
    return it != object.end() && stringValue(*it, jsonFieldPath(path, key), out, maxLength);
}

void JsonReader::checkKnownKeys(const json& object, std::string_view path,
                                std::initializer_list<std::string_view> known) {
    // Needed before the loop, because asking an iterator for its key throws when the value is not
    // an object.
    if (!object.is_object()) return;
    // Adds one message for each unknown key and goes on, so a single call reports them all. The
    // key comes from the file, so excerpt shortens it for the message.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            fail(jsonFieldPath(path, excerpt(it.key())), "unknown field");
}

} // namespace eng
