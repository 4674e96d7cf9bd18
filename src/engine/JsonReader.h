// The one way the game reads a JSON file from outside (content tables, timelines, puppets,
// settings, saves): the file is opened and parsed once, nesting deeper than kJsonMaxDepth is
// refused before anything recurses over it, and every problem reads the same way:
//   data/pool.json:4:41: field kinds[3].buffer: expected an integer from 0 to 1000, got the string "lots"
// Field readers check the type and a range; an absent field keeps the caller's default and says
// nothing. Values are described by type and a short excerpt, never echoed whole.
#pragma once

#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Deep enough for every file the game writes or authors, shallow enough that nothing walking
// a document (the library's printer and comparisons recurse) can run out of stack.
inline constexpr int kJsonMaxDepth = 64;
// Larger than any save or table the game could produce.
inline constexpr std::uintmax_t kJsonMaxFileBytes = 256u * 1024u * 1024u;

class JsonReader final {
public:
    using json = nlohmann::json;

    // shownAs names the file in every message ("data/pool.json"); errors collects the messages.
    JsonReader(std::string shownAs, std::vector<std::string>& errors);

    // Reads the file and parses it. False, with one message, when it is missing, not a regular
    // file, unreadable, too large, nested too deep or not valid JSON.
    bool open(const std::filesystem::path& file);
    // The same for text already in memory (a fuzzer's input, a test's fixture).
    bool parse(std::string text);

    // The document, or nullptr when it did not open.
    const json* root() const { return root_ ? &*root_ : nullptr; }
    const std::string& shownAs() const { return shownAs_; }

    // One problem at a field path ("kinds[3].buffer"; empty: the file itself). The line and
    // column are the field's own, or its nearest enclosing value's when it is absent.
    void fail(std::string_view path, std::string_view reason);
    int problemCount() const { return count_; }
    bool ok() const { return count_ == 0; }

    // Field readers. Each returns whether out was set.
    bool readInt(const json& object, std::string_view key, std::string_view path, int& out,
                 long long min = INT_MIN, long long max = INT_MAX);
    bool readFloat(const json& object, std::string_view key, std::string_view path, float& out,
                   double min = -1e6, double max = 1e6);
    bool readBool(const json& object, std::string_view key, std::string_view path, bool& out);
    bool readString(const json& object, std::string_view key, std::string_view path, std::string& out,
                    std::size_t maxLength = 200);

    // The same checks on a value already found; path names the value itself.
    bool intValue(const json& v, std::string_view path, int& out, long long min = INT_MIN,
                  long long max = INT_MAX);
    bool floatValue(const json& v, std::string_view path, float& out, double min = -1e6, double max = 1e6);
    bool boolValue(const json& v, std::string_view path, bool& out);
    bool stringValue(const json& v, std::string_view path, std::string& out, std::size_t maxLength = 200);
    // [x, y], each within [min, max].
    bool pointValue(const json& v, std::string_view path, Vec2& out, double min = -1e6, double max = 1e6);

    // Reports every key of the object that is not in known ("unknown field").
    void checkKnownKeys(const json& object, std::string_view path,
                        std::initializer_list<std::string_view> known);

private:
    std::string shownAs_;
    std::vector<std::string>& errors_;
    std::string text_;
    std::optional<json> root_;
    int count_ = 0;
};

// "kinds" + 3 -> "kinds[3]"; "kinds[3]" + "buffer" -> "kinds[3].buffer".
std::string jsonIndexPath(std::string_view path, std::size_t index);
std::string jsonFieldPath(std::string_view path, std::string_view field);

// A value by its type and a short excerpt: "the number 1e+19", "the string \"abc…\"",
// "an array of 3 items", "an object with 2 keys". Never walks into the value.
std::string describeJson(const nlohmann::json& v);

// "a number from 0 to 1" style ranges with short numbers ("0.5", "1e+06").
std::string jsonNumberText(double v);

// Where a path's value starts in the text, as 1-based line and column (the nearest enclosing
// value when the path is absent). Exposed for tests.
struct JsonPlace {
    int line = 1;
    int column = 1;
};
JsonPlace locateJsonPath(std::string_view text, std::string_view path);
// The first place nesting exceeds maxDepth, with the path there; nothing when it never does.
struct JsonTooDeep {
    std::size_t offset = 0;
    std::string path;
};
std::optional<JsonTooDeep> findJsonTooDeep(std::string_view text, int maxDepth = kJsonMaxDepth);

} // namespace eng
