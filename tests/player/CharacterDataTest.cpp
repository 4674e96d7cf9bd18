#include "player/CharacterData.h"
#include "engine/Timeline.h"

#include <gtest/gtest.h>

#include <filesystem>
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
        EXPECT_GE(row.frame, s.first)
            << spec.timeline << ": " << row.op << " at " << row.frame << " before " << row.sequence;
        EXPECT_LE(row.frame, s.last) << spec.timeline << ": " << row.op << " at " << row.frame << " after "
                                     << row.sequence;
    }
}

TEST_P(CharacterTimelineTest, EveryWeaponHasItsThreePosesAndTheSpecialSequencesExist) {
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
    int lastShot = -1;
    for (const FrameTriggerRow& row : frameTriggers(spec.frames)) {
        const eng::TimelineSequence& s = sequence(row.sequence);
        if (row.op == "FIRE_WEAPON" || row.op == "THROW_BOMB" || row.op == "BAT_STOP") lastShot = row.frame;
        if (row.op == "playWalkAnimation" || row.op == "playWalkBatAnimation") {
            EXPECT_GT(row.frame, lastShot) << row.sequence;
            EXPECT_LE(s.last - row.frame, 2) << row.sequence;
        }
        if (row.op == "playWalkAnimationAfterInject") {
            EXPECT_LE(s.last - row.frame, 3) << row.sequence;
        }
    }
}

TEST_P(CharacterTimelineTest, SequencesDoNotOverlap) {
    std::vector<int> owner(static_cast<std::size_t>(timeline.frameCount), -1);
    for (std::size_t i = 0; i < timeline.sequences.size(); ++i) {
        const eng::TimelineSequence& s = timeline.sequences[i];
        for (int f = s.first; f <= s.last; ++f) {
            EXPECT_EQ(owner[static_cast<std::size_t>(f)], -1) << s.name << " overlaps at frame " << f;
            owner[static_cast<std::size_t>(f)] = static_cast<int>(i);
        }
    }
}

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
