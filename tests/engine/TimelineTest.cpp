/*
 * Checks that timeline files are read with the right defaults, and that a bad file is refused with
 * one exact message. The tests write JSON into a content folder of their own, load a single file
 * or the whole folder, and compare the timeline, the library and the error list. The last part
 * plays a loaded timeline through a FrameAnimation component.
 */
#include "engine/Timeline.h"
#include "engine/FrameAnimation.h"

#include "engine/MediaTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A content folder of its own under the temp directory, removed afterwards.
class TimelineFiles : public ::testing::Test {
protected:
    TimelineFiles() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would split the folder name into
        // several levels.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        root = fs::temp_directory_path() / ("relvano-timelines-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
        fs::create_directories(root / "data" / "animations");
    }
    ~TimelineFiles() override { fs::remove_all(root); }

    // Files go into data/animations because loadTimelines is given the root and looks there; its
    // messages name files relative to that root.
    fs::path write(const std::string& file, const std::string& text) {
        const fs::path p = root / "data" / "animations" / file;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    fs::path root;
    std::vector<std::string> errors;
};

TEST_F(TimelineFiles, GoodFileWithDefaults) {
    const fs::path p = write("yelma.json", R"({"sequences": [{"name": "idle", "first": 0, "last": 23},
                                                           {"name": "walk", "first": 24, "last": 40}]})");
    Timeline t;
    ASSERT_TRUE(loadTimeline(p, t, errors)) << media_test::joined(errors);
    // The file gives no name, rate or frame count. The name comes from the file name, the rate is
    // 30, and the count is 41 because last is inclusive and the highest one is 40.
    EXPECT_EQ(t.name, "yelma");
    EXPECT_FLOAT_EQ(t.frameRate, 30.f);
    EXPECT_EQ(t.frameCount, 41);
    ASSERT_NE(t.find("walk"), nullptr);
    EXPECT_EQ(t.find("walk")->first, 24);
    EXPECT_EQ(t.find("walk")->last, 40);
}

struct BadCase {
    const char* name;
    const char* json;
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the table row to the folder fixture, so each case gets a fresh folder.
class BadTimelineFile : public TimelineFiles, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTimelineFile, NamesFileAndField) {
    const BadCase& c = GetParam();
    TimelineLibrary library;
    write("yelma.json", c.json);
    EXPECT_FALSE(loadTimelines(root, library, errors));
    // Exactly one error per file, so a row must contain a single mistake. The misspelled "frist",
    // for example, stands beside a correct "first", or a missing field would be reported too.
    ASSERT_EQ(errors.size(), 1u) << media_test::joined(errors);
    EXPECT_EQ(errors[0], c.message);
    EXPECT_EQ(library.find("yelma"), nullptr); // nothing half-loaded
}

// Positions are line and column, and sequence indexes start at 0. A wrong value is reported where
// the value stands, a missing field or contradictory range at the start of the enclosing object:
// column 16 is the brace of the first sequence, 1:1 that of the whole file. With 76 frames the
// highest allowed last is 75. In the cut-off file, column 16 lies just past its 15 characters.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadTimelineFile,
    ::testing::Values(
        BadCase{"notAnInteger",
                R"({"sequences": [{"name": "a", "first": 0, "last": 1}, {"name": "b", "first": 2, "last": 3},
                                  {"name": "c", "first": 4, "last": "five"}]})",
                "data/animations/yelma.json:2:69: field sequences[2].last: expected an integer from 0 to "
                "1000000, "
                "got the string \"five\""},
        BadCase{"fractionIsNotAFrame", R"({"sequences": [{"name": "a", "first": 0.5, "last": 1}]})",
                "data/animations/yelma.json:1:39: field sequences[0].first: expected an integer from 0 to "
                "1000000, "
                "got the number 0.5"},
        BadCase{
            "pastTheEnd",
            R"({"frameCount": 76, "sequences": [{"name": "a", "first": 0, "last": 10},
                                                    {"name": "b", "first": 11, "last": 80}]})",
            "data/animations/yelma.json:2:53: field sequences[1]: last 80 is past the timeline's 76 frames"},
        BadCase{"firstAfterLast", R"({"sequences": [{"name": "a", "first": 9, "last": 3}]})",
                "data/animations/yelma.json:1:16: field sequences[0]: first 9 is after last 3"},
        BadCase{
            "duplicateName",
            R"({"sequences": [{"name": "a", "first": 0, "last": 1}, {"name": "a", "first": 2, "last": 3}]})",
            "data/animations/yelma.json:1:63: field sequences[1].name: a second sequence named a"},
        BadCase{"missingLast", R"({"sequences": [{"name": "a", "first": 0}]})",
                "data/animations/yelma.json:1:16: field sequences[0].last: missing"},
        BadCase{"badRate", R"({"frameRate": 0, "sequences": []})",
                "data/animations/yelma.json:1:15: field frameRate: expected a number from 0.1 to 1000, got "
                "the number 0"},
        BadCase{"misspelledField", R"({"sequences": [{"name": "a", "frist": 0, "first": 0, "last": 1}]})",
                "data/animations/yelma.json:1:39: field sequences[0].frist: unknown field"},
        BadCase{"noSequences", R"({"frameRate": 24})",
                "data/animations/yelma.json:1:1: field sequences: missing"},
        BadCase{"notJson", R"({"sequences": [)",
                "data/animations/yelma.json:1:16: field sequences: not valid JSON: unexpected end of input; "
                "expected "
                "'[', '{', or a literal"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TimelineFiles, LibraryServesFrameAnimationsAndRejectsSecondName) {
    write("a.json",
          R"({"name": "lola", "frameRate": 12, "sequences": [{"name": "walk", "first": 0, "last": 5}]})");
    write("b.json", R"({"name": "lola", "sequences": [{"name": "run", "first": 0, "last": 1}]})");
    Runtime rt;
    Log::setEcho(false);
    // One bad file makes the whole load return false, but the timelines that were accepted stay in
    // the library and can be used.
    EXPECT_FALSE(loadTimelines(root, rt.animations.timelines, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "data/animations/b.json: name: a second timeline named lola");

    auto& anim = rt.scene().createObject("lola").addComponent<FrameAnimation>();
    ASSERT_TRUE(anim.useTimeline("lola"));
    // A rate of 12 shows that the timeline from a.json was kept; b.json sets no rate and would
    // have given the default of 30.
    EXPECT_FLOAT_EQ(anim.timeline()->frameRate, 12.f);
    anim.play("walk", true);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_FALSE(anim.useTimeline("nobody"));
}

TEST(TimelineFolder, MissingFolderIsAnError) {
    // Does without the fixture, which would create the very folder that has to be missing here.
    TimelineLibrary library;
    std::vector<std::string> errors;
    EXPECT_FALSE(loadTimelines("/nonexistent-relvano-content", library, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "data/animations: missing folder");
}

} // namespace
