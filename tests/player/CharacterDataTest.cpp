/*
 * Holds the character table against the animation files it depends on. For each kind,
 * characterSpec gives a timeline name and a frame set, frameTriggers supplies rows of sequence,
 * frame and operation, and the parameterised tests compare those rows with the sequences loaded
 * from the source tree. The closing tests cover kinds outside the range and run
 * loadAnimationTimelines on a temporary copy of the files, first unchanged and then altered, to
 * see which problems it names.
 */
#include "player/CharacterData.h"
#include "engine/Timeline.h"
#include "player/CharacterTimelines.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace relvano {
namespace {

class CharacterTimelineTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const CharacterSpec& spec = characterSpec(GetParam());
        const std::filesystem::path file = std::filesystem::path(RELVANO_SOURCE_DIR) / "data" / "animations" /
                                           (std::string(spec.timeline) + ".json");
        std::vector<std::string> errors;
        // A fatal failure here keeps the test body from running, so no test works on a timeline
        // that did not load.
        ASSERT_TRUE(eng::loadTimeline(file, timeline, errors)) << (errors.empty() ? "" : errors.front());
    }

    const eng::TimelineSequence& sequence(std::string_view name) {
        const eng::TimelineSequence* s = timeline.find(name);
        if (!s) ADD_FAILURE() << "no sequence " << name;
        static const eng::TimelineSequence none{"", -1, -2};
        return s ? *s : none;
    }

    eng::Timeline timeline;
};

TEST_P(CharacterTimelineTest, EveryTriggerFrameLiesInItsSequence) {
    const CharacterSpec& spec = characterSpec(GetParam());
    for (const FrameTriggerRow& row : frameTriggers(spec.frames)) {
        const eng::TimelineSequence& s = sequence(row.sequence);
        // Both ends belong to the sequence, so a trigger on the first or last frame is fine.
        EXPECT_GE(row.frame, s.first)
            << spec.timeline << ": " << row.op << " at " << row.frame << " before " << row.sequence;
        EXPECT_LE(row.frame, s.last) << spec.timeline << ": " << row.op << " at " << row.frame << " after "
                                     << row.sequence;
    }
}

TEST_P(CharacterTimelineTest, EveryWeaponHasItsThreePosesAndTheSpecialSequencesExist) {
    // The returned sequences are ignored; the lookup itself fails the test when a name is missing.
    for (std::string_view w : weapon::kAll)
        for (const char* prefix : {"idle_", "walk_", "attack_"})
            sequence(std::string(prefix) + std::string(w));
    sequence("injection");
    sequence("zombie");
}

// A walk trigger returns to walking, so it must come after the shot and close to the end of the
// sequence; the injection ends on its last trigger frames.
TEST_P(CharacterTimelineTest, WalkFramesCloseTheirAttacksAndTheInjectionEndsOnItsTriggers) {
    const CharacterSpec& spec = characterSpec(GetParam());
    // Carried from row to row, so the check relies on each shot being listed before the walk
    // trigger that follows it. Until a shot is seen, -1 lets any frame from 0 on pass.
    int lastShot = -1;
    for (const FrameTriggerRow& row : frameTriggers(spec.frames)) {
        const eng::TimelineSequence& s = sequence(row.sequence);
        // A bat attack has no shot; BAT_STOP takes its place as the moment the walk must wait for.
        if (row.op == "FIRE_WEAPON" || row.op == "THROW_BOMB" || row.op == "BAT_STOP") lastShot = row.frame;
        if (row.op == "playWalkAnimation" || row.op == "playWalkBatAnimation") {
            EXPECT_GT(row.frame, lastShot) << row.sequence;
            // In a sequence ending at frame 132 the trigger may sit on 130, 131 or 132.
            EXPECT_LE(s.last - row.frame, 2) << row.sequence;
        }
        if (row.op == "playWalkAnimationAfterInject") {
            EXPECT_LE(s.last - row.frame, 3) << row.sequence;
        }
    }
}

TEST_P(CharacterTimelineTest, SequencesDoNotOverlap) {
    // One entry per frame holding the index of the sequence that claimed it, or -1 while it is
    // free. Both ends are inclusive, so two sequences sharing just one border frame count as
    // overlapping.
    std::vector<int> owner(static_cast<std::size_t>(timeline.frameCount), -1);
    for (std::size_t i = 0; i < timeline.sequences.size(); ++i) {
        const eng::TimelineSequence& s = timeline.sequences[i];
        for (int f = s.first; f <= s.last; ++f) {
            EXPECT_EQ(owner[static_cast<std::size_t>(f)], -1) << s.name << " overlaps at frame " << f;
            owner[static_cast<std::size_t>(f)] = static_cast<int>(i);
        }
    }
}

// The last argument names each instance after its timeline, so a failure shows the character and
// not a number. Test names must be unique, and so must the timeline names.
INSTANTIATE_TEST_SUITE_P(AllCharacters, CharacterTimelineTest,
                         ::testing::Values(kYelma, kLola, kBouncer, kSas),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(characterSpec(p.param).timeline);
                         });

TEST(CharacterSpecTest, KindsOutsideTheRangeFallBackToTheStartingCharacter) {
    EXPECT_EQ(characterSpec(-1).kind, kYelma);
    EXPECT_EQ(characterSpec(4).kind, kYelma);
    EXPECT_EQ(characterSpec(kSas).kind, kSas);
}

} // namespace
} // namespace relvano

namespace relvano {
namespace {

// A content folder holding the repository's character timelines, one of them changed.
class BrokenTimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("relvano_timelines_" + std::to_string(::getpid()));
        // Clears leftovers from a run with the same process id, since copy_file refuses to
        // overwrite an existing file.
        fs::remove_all(dir);
        fs::create_directories(dir / "data" / "animations");
        for (const char* name : {"yelma", "lola", "bouncer", "sas"})
            fs::copy_file(fs::path(RELVANO_SOURCE_DIR) / "data" / "animations" /
                              (std::string(name) + ".json"),
                          dir / "data" / "animations" / (std::string(name) + ".json"));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Besides returning the problems, checks on every call that they agree with the rest of the
    // result: success means no problems, and any problem means an empty output list.
    std::vector<std::string> load() {
        std::vector<eng::Timeline> out;
        std::vector<std::string> problems;
        const bool loaded = loadAnimationTimelines(dir, out, problems);
        EXPECT_EQ(loaded, problems.empty());
        if (!problems.empty()) {
            EXPECT_TRUE(out.empty()) << "nothing half-loaded";
        }
        return problems;
    }

    std::filesystem::path dir;
};

TEST_F(BrokenTimelineTest, AShotOutsideItsSequenceOrAMissingCharacterIsNamed) {
    // The untouched copy has to load first, so the problems found later can only come from the two
    // changes.
    EXPECT_TRUE(load().empty());

    const std::filesystem::path yelma = dir / "data" / "animations" / "yelma.json";
    std::ifstream in(yelma);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string from = R"("name": "attack_ak47", "first": 127, "last": 132)";
    // The text must match the file to the space. Stopping here avoids a replace at npos, which
    // would throw.
    ASSERT_NE(text.find(from), std::string::npos);
    // Ending the sequence at 130 instead of 132 leaves the shot at frame 131 outside it.
    text.replace(text.find(from), from.size(), R"("name": "attack_ak47", "first": 127, "last": 130)");
    // The temporary stream is closed at the end of this statement, so the new text is in the file
    // before load() reads it.
    std::ofstream(yelma) << text;
    std::filesystem::remove(dir / "data" / "animations" / "sas.json");

    const std::vector<std::string> problems = load();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0],
              "data/animations/yelma.json: FIRE_WEAPON at frame 131 lies outside attack_ak47 (127..130)");
    EXPECT_EQ(problems[1], "data/animations/sas.json: missing (the character's animation timeline)");
}

} // namespace
} // namespace relvano
