/*
 * Feeds malformed JSON text, and paths that cannot be opened as files, to the reader and to four
 * loaders, and compares what they report with the expected wording. The table of texts runs
 * through readAndCheck, which acts as a small loader with its own schema, so a case passes only if
 * parsing and the field checks together give a single message. The reader appends its messages to
 * a string vector that the caller owns and hands to its constructor.
 */
#include "engine/JsonReader.h"

#include "engine/Prefs.h"
#include "engine/Puppet.h"
#include "engine/Settings.h"
#include "engine/Timeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::JsonReader;

namespace {

struct ReaderCase {
    const char* what;
    std::string text;
    std::string message; // the one message, whole
};

// Plays the part of a loader: the top level may hold "kinds" and "rate", and each item of "kinds"
// may hold an integer "buffer" and a string "name". The values read are thrown away; only the
// messages are returned. An absent field adds no message, which the table relies on, since most of
// its texts leave some out.
std::vector<std::string> readAndCheck(const std::string& text) {
    std::vector<std::string> errors;
    JsonReader r("data/pool.json", errors);
    // After a failed parse the reader has already written its message, and root() is not touched.
    if (!r.parse(text)) return errors;
    const auto& doc = *r.root();
    r.checkKnownKeys(doc, "", {"kinds", "rate"});
    float rate = 1.f;
    r.readFloat(doc, "rate", "", rate, 0.0, 10.0);
    if (auto kinds = doc.find("kinds"); kinds != doc.end() && kinds->is_array())
        for (std::size_t i = 0; i < kinds->size(); ++i) {
            int buffer = 0;
            std::string name;
            // The index goes into the path, so the second item's field is reported as
            // kinds[1].buffer.
            r.readInt((*kinds)[i], "buffer", eng::jsonIndexPath("kinds", i), buffer, 0, 1000);
            r.readString((*kinds)[i], "name", eng::jsonIndexPath("kinds", i), name);
        }
    return errors;
}

// Every way a file goes wrong reads the same: file, line, column, field, then why, with the
// bad value described and never echoed whole.
TEST(JsonReader, OneMessageWithFileLineColumnAndField) {
    // Lines and columns count from 1 and point at the value, not its key: in the second line of
    // the unknown key text, "rat" starts at column 2 but its value 2 is at column 9. In the
    // nesting case the brackets start at column 11 and the outer object is level 1, so the 64th
    // bracket, at column 74, opens level 65 and is the one reported.
    const ReaderCase cases[] = {
        {"a value of the wrong type",
         "{\n  \"kinds\": [{\"buffer\": 1},\n            {\"buffer\": \"lots\"}]\n}",
         "data/pool.json:3:24: field kinds[1].buffer: expected an integer from 0 to 1000, got the string "
         "\"lots\""},
        {"out of range", "{\"rate\": 1e19}",
         "data/pool.json:1:10: field rate: expected a number from 0 to 10, got the number 1e+19"},
        {"an unknown key", "{\"kinds\": [],\n \"rat\": 2}", "data/pool.json:2:9: field rat: unknown field"},
        {"broken syntax", "{\"kinds\": [{\"buffer\": 1,}]}",
         "data/pool.json:1:25: field kinds[0].buffer: not valid JSON: syntax error while parsing object key "
         "- "
         "unexpected '}'; expected string literal"},
        {"a number too large for any type", "{\"kinds\": [{\"buffer\": 1e400}]}",
         "data/pool.json:1:23: field kinds[0].buffer: not valid JSON: number overflow parsing '1e400'"},
        {"nesting too deep", "{\"kinds\": " + std::string(100, '[') + std::string(100, ']') + "}",
         "data/pool.json:1:74: field "
         "kinds[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]…: nested "
         "more than 64 levels deep"},
        {"a huge string", "{\"kinds\": [{\"name\": \"" + std::string(100000, 'x') + "\"}]}",
         "data/pool.json:1:21: field kinds[0].name: expected a string of at most 200 bytes, got the string "
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\""},
        {"control bytes", "{\"kinds\": [{\"buffer\": \"a\\u0001b\"}]}",
         "data/pool.json:1:23: field kinds[0].buffer: expected an integer from 0 to 1000, got the string "
         "\"a\\x01b\""},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = readAndCheck(c.text);
        // Stops before errors[0] is read from an empty list; on a surplus it prints the first and
        // last messages.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0] + "\n" + errors.back());
        EXPECT_EQ(errors[0], c.message);
    }
}

TEST(JsonReader, FilesThatAreNotFilesAreNamedNotThrown) {
    const fs::path dir = fs::temp_directory_path() / ("relvano-reader-" + std::to_string(getpid()));
    // Creates the temporary folder and, inside it, a folder whose name ends like a file's.
    fs::create_directories(dir / "folder.json");
    std::vector<std::string> errors;
    // The name given here is what messages show; the paths passed to open() differ from it.
    JsonReader r("data/animations/yelma.json", errors);
    EXPECT_FALSE(r.open(dir / "folder.json"));
    EXPECT_FALSE(r.open(dir / "missing.json"));
    EXPECT_FALSE(r.open("/dev/null"));
    // The three failures share one list in call order, so index 0 is the folder, 1 the missing
    // file and 2 the device.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("data/animations/yelma.json: cannot open"), std::string::npos);
    EXPECT_NE(errors[0].find("a folder, not a file"), std::string::npos);
    EXPECT_NE(errors[1].find("no such file"), std::string::npos);
    EXPECT_NE(errors[2].find("not a regular file"), std::string::npos);
    fs::remove_all(dir);
}

// Each kind of file the game reads goes through the reader, so a broken one of each names its
// file, line, column and field in one message.
TEST(JsonReader, EveryKindOfFileReportsTheSameWay) {
    const fs::path dir = fs::temp_directory_path() / ("relvano-kinds-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the returned path is opened.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    };
    {
        std::vector<std::string> errors;
        eng::Timeline t;
        eng::loadTimeline(
            write("yelma.json", "{\"sequences\": [\n {\"name\": \"a\", \"first\": 0, \"last\": -4}]}"), t,
            errors, "data/animations/yelma.json");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0],
                  "data/animations/yelma.json:2:36: field sequences[0].last: expected an integer from 0 "
                  "to 1000000, got the number -4");
    }
    {
        std::vector<std::string> errors;
        eng::Puppet p;
        eng::loadPuppet(write("lola.json", "{\"box\": [1, 2],\n \"parts\": 7}"), p, errors,
                        "assets/art/puppets/lola.json");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0],
                  "assets/art/puppets/lola.json:2:11: field parts: expected a non-empty array of parts");
    }
    {
        std::vector<std::string> warnings;
        bool usable = false;
        // Settings are parsed from text without a file. The bad value gives a warning that also
        // names the value used instead.
        eng::Settings::parse("{\"musicVolume\": 0.5,\n \"mute\": \"yes\"}", "settings.json", warnings, {},
                             usable);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0],
                  "settings.json:2:10: field mute: expected true or false, got the string \"yes\"; "
                  "false is used");
    }
    {
        eng::MappedPrefs::Table table;
        std::string reason;
        // Preferences report through one string instead of a list, with "preferences" where the
        // others have a file name.
        EXPECT_FALSE(eng::parsePrefsText(
            "{\"format\": \"relvano-prefs\", \"version\": 1,\n \"ints\": {\"ducks\": [1]}}", table, reason));
        EXPECT_EQ(reason, "preferences:2:20: field ints.ducks: unexpected value an array of 1 item");
    }
    fs::remove_all(dir);
}

} // namespace
