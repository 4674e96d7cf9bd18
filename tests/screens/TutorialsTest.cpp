// The new player's hints: one slot at a time, the first after the first game over of a
// first-try save, none once the chain is finished or on a save played before, and the move
// hint 4.12 s into a save's first run.
#include "core/GameFixture.h"

#include "core/SceneLinks.h"
#include "persistence/StoredKeys.h"
#include "screens/Tutorials.h"

#include <gtest/gtest.h>

#include <string>

namespace relvano {
namespace {

const std::string kSlot{kReleaseSaveFileName};

class TutorialsTest : public test::GameSceneTest {
protected:
    Tutorials& tutorials() { return *Tutorials::Instance(); }
    // Which slot shows, -1 for none.
    int slotShown() {
        int shown = -1;
        for (std::size_t i = 0; i < tutorials().tutorialGameObjs.size(); ++i)
            if (isShown(tutorials().tutorialGameObjs[i])) {
                EXPECT_EQ(shown, -1) << "two slots at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    void firstGameOver() {
        toMainMenu();
        startRun();
        gv().callGameOver();
        advance(2.2);
    }
};

TEST_F(TutorialsTest, AFreshSaveGetsTheChainOneSlotAtATimeUntilTheFirstUpgradeEndsIt) {
    ASSERT_EQ(tutorials().tutorialGameObjs.size(), 5u);
    EXPECT_FALSE(tutorials().allTutorialIsFinished);
    firstGameOver();
    EXPECT_EQ(slotShown(), 0);
    tutorials().EnableTutorialBySlot(2);
    EXPECT_EQ(slotShown(), 2);
    tutorials().DisableAllTutorials();
    EXPECT_EQ(slotShown(), -1);
    tutorials().EnableTutorialBySlot(4);
    tutorials().SaveAllTutorialIsFinished();
    EXPECT_EQ(rt.prefs().getInt(kSlot + "AllTutorialIsFinish"), 1);
    tutorials().DisableAllTutorials(); // once finished the chain no longer touches the slots
    EXPECT_EQ(slotShown(), 4);
    tutorials().EnableTutorialBySlot(1);
    EXPECT_EQ(slotShown(), 4);
}

TEST_F(TutorialsTest, TheMoveHintComesFourSecondsIntoTheSavesFirstRun) {
    toMainMenu();
    tap("start");
    advance(1.5 + 4.0);
    EXPECT_FALSE(isShown(tutorials().inGameMoveTutorial));
    advance(0.3);
    EXPECT_TRUE(isShown(tutorials().inGameMoveTutorial));
}

struct PlayedSave {
    const char* key;
    const char* value;
};

class PlayedSaveTest : public TutorialsTest, public ::testing::WithParamInterface<PlayedSave> {
protected:
    void prepare(eng::PrefsStore& prefs) override {
        const std::string key =
            std::string(GetParam().key) == "firstTry" ? keyIsFirstTry(kSlot) : kSlot + GetParam().key;
        if (std::string(GetParam().value) == "1")
            prefs.setInt(key, 1);
        else
            prefs.setString(key, GetParam().value);
    }
};

TEST_P(PlayedSaveTest, NeverShowsTheChain) {
    EXPECT_TRUE(tutorials().allTutorialIsFinished);
    firstGameOver();
    tutorials().EnableTutorialBySlot(3);
    EXPECT_EQ(slotShown(), -1);
}

INSTANTIATE_TEST_SUITE_P(Saves, PlayedSaveTest,
                         ::testing::Values(PlayedSave{"AllTutorialIsFinish", "1"},
                                           PlayedSave{"firstTry", "no"}));

} // namespace
} // namespace relvano
