// The launch builds the table of every behaviour: a table built the first time a frame of play
// asks for it (a scheduled call on a thief, a message to a passenger) allocates in that frame.
#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "scene/GameScenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ClassTablesTest, EveryBehaviourHasItsTableOnceTheGameIsRegistered) {
    eng::Log::setEcho(false);
    eng::Runtime rt;
    std::vector<relvano::ContentProblem> problems;
    ASSERT_TRUE(relvano::registerGameScenes(rt, RELVANO_SOURCE_DIR, problems));

    std::vector<std::string> missing;
    std::vector<std::string> leftToFirstUse;
    for (const eng::ListedClass& c : eng::listedComponentClasses()) {
        if (!c.standalone)
            leftToFirstUse.emplace_back(c.name);
        else if (!eng::findKnownClass(c.name))
            missing.emplace_back(c.name);
    }
    EXPECT_TRUE(missing.empty()) << "no table for " << ::testing::PrintToString(missing);
    // A behaviour made only with arguments builds its table in a frame of play again: give it a
    // default constructor.
    EXPECT_EQ(leftToFirstUse, (std::vector<std::string>{})) << ::testing::PrintToString(leftToFirstUse);
    for (const char* name : {"Dila", "TrainBox", "SuperZomby", "Cinematic", "star", "Survivor2"})
        EXPECT_NE(eng::findKnownClass(name), nullptr) << name;
}

} // namespace
