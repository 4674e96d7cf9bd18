/*
 * Checks the way from a launch to the game scene, and the pool table that scene is filled from.
 * The launch tests step a runtime frame by frame, either through the registered splash or with the
 * game scene built directly, and then read the class-wide instances the scene sets up. The pool
 * table tests write data/pool.json into a temporary folder and compare the problems the loader
 * reports with the exact text expected. Content has to be loaded or registered before a scene can
 * start, and the class-wide launch state has to be reset before each launch.
 */
#include "scene/GameScenes.h"
#include "scene/ContentTestSupport.h"
#include "scene/PoolContent.h"

#include "GameFixture.h"

#include "core/ObjectPool.h"
#include "screens/MainMenuManager.h"
#include "screens/Tutorials.h"

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace relvano {
namespace {

// Headless comes along as a base, so each test gets a fresh runtime with the launch state reset,
// and its scene is cleared when the fixture is destroyed.
class LaunchTest : public ::testing::Test, public test::Headless {};

TEST_F(LaunchTest, SplashHandsOverToTheGameSceneAndTheMenuWithinFifteenSeconds) {
    // Stored before the splash starts, so that the launch skips the first-launch story and goes
    // straight to the menu.
    rt.prefs().setInt(keyIsDoneShowingIntro(kReleaseSaveFileName), 1);
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(registerGameScenes(rt, RELVANO_SOURCE_DIR, problems));
    ASSERT_EQ(firstSceneName(), "splash");
    ASSERT_TRUE(rt.startScene(firstSceneName()));
    int guard = 0;
    // The menu's instance and its tapToStart may both be null until the game scene is up, hence
    // the checks in this order. The guard gives up after about 20 s of frames, so a launch that
    // hangs fails the checks below instead of blocking the run.
    while (!(MainMenuManager::instance && MainMenuManager::instance->tapToStart &&
             MainMenuManager::instance->tapToStart->activeInHierarchy()) &&
           ++guard < 60 * 20)
        frames(1);
    EXPECT_EQ(rt.sceneName(), "game");
    // This limit is in game time, which by now runs at 1.23 times real time; the guard above
    // counts frames of real time.
    EXPECT_LT(rt.time.time, 15.0);
    EXPECT_FLOAT_EQ(rt.time.timeScale, 1.23f);
    ASSERT_NE(GameVars::instance, nullptr);
    EXPECT_EQ(GameVars::instance->saveFileName, "save_kelmo");
    EXPECT_FALSE(GameVars::instance->loadingScreen->activeSelf());
    ASSERT_NE(ObjectPool::instance, nullptr);
    EXPECT_TRUE(ObjectPool::instance->isFilled());
    EXPECT_EQ(ObjectPool::instance->storedCount("enemyThief"), 12);
}

TEST_F(LaunchTest, PooledCopiesAreDrawnAndCollideAsTheTableSays) {
    std::vector<ContentProblem> problems;
    GameContent content;
    ASSERT_TRUE(loadGameContent(RELVANO_SOURCE_DIR, content, problems));
    buildGameScene(rt.scene(), content);
    // The pool fills 0.7 s in, so after one second it has copies to hand out.
    advance(1.0);
    // Zombies, their gore and the platform walkers build themselves (src/enemies); the ticket
    // pickup follows the table.
    eng::SceneObject* ticket = ObjectPool::instance->GetObjectForType("getTicket", true, {14.f, 1.84f}, 0);
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->tag(), "getTicket");
    const eng::Sprite* sprite = ticket->getComponent<eng::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->art, "getTicket");
    const eng::Collider2D* box = ticket->getComponent<eng::Collider2D>();
    ASSERT_NE(box, nullptr);
    // The pickup is to be walked through, so its box is a trigger and its body kinematic, which
    // gravity does not move.
    EXPECT_TRUE(box->isTrigger);
    ASSERT_NE(ticket->getComponent<eng::Rigidbody2D>(), nullptr);
    EXPECT_TRUE(ticket->getComponent<eng::Rigidbody2D>()->isKinematic());
    eng::SceneObject* passenger = ObjectPool::instance->GetObjectForType("Survivor", true, {16.f, -0.55f}, 0);
    ASSERT_NE(passenger, nullptr);
    eng::SceneObject* radar = passenger->findChild("survivorRadar");
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->tag(), "survivorRadar");
}

TEST_F(LaunchTest, GameSceneIsRequestedOncePerLaunch) {
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(registerGameScenes(rt, RELVANO_SOURCE_DIR, problems));
    rt.startScene("splash");
    frames(1);
    // Both requests fall between two frames, and the scene is checked after the next one.
    // sponsor::isOnGame is class-wide, so it is the reset in Headless that keeps an earlier test's
    // launch from showing here.
    sponsor::instance->gotoGame();
    sponsor::instance->gotoGame();
    frames(1);
    EXPECT_EQ(rt.sceneName(), "game");
    EXPECT_TRUE(sponsor::isOnGame);
}

// Runtimes closing tear their scene down without its hooks; the class-wide instances of the
// next one in the same process must still be its own.
TEST(GameSceneLifetime, ASecondLaunchInTheSameProcessStartsClean) {
    // Loaded once and used for both launches, so building a scene must leave the content fit for
    // another build.
    GameContent content;
    std::vector<ContentProblem> problems;
    ASSERT_TRUE(loadGameContent(RELVANO_SOURCE_DIR, content, problems));
    for (int launch = 0; launch < 2; ++launch) {
        test::resetLaunchState();
        // A plain runtime, not Headless, whose destructor would clear the scene first and run the
        // hooks this test does without. It is destroyed at the end of each pass, before the next
        // launch is built.
        eng::Runtime rt;
        buildGameScene(rt.scene(), content);
        rt.frame(1.f / 60.f);
        ASSERT_NE(Tutorials::Instance(), nullptr);
        EXPECT_EQ(&Tutorials::Instance()->scene(), &rt.scene());
        EXPECT_EQ(&GameVars::instance->scene(), &rt.scene());
        EXPECT_EQ(&Manager::instance->scene(), &rt.scene());
    }
    // After the second runtime is gone too, the class-wide pointers must be empty rather than left
    // on a destroyed scene.
    EXPECT_EQ(GameVars::instance, nullptr);
    EXPECT_FALSE(Tutorials::hasInstance());
}

TEST_F(LaunchTest, TheRepositorysContentChecksClean) {
    std::vector<ContentProblem> problems;
    EXPECT_TRUE(checkContent(RELVANO_SOURCE_DIR, problems));
    // Each problem is a failure of its own, so one run lists them all.
    for (const ContentProblem& p : problems)
        ADD_FAILURE() << p.message;
}

// A content folder of its own with one pool table in it.
class PoolTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test's name keep the tests of one run out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("relvano-pool-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Every kind the game needs, with `extra` spliced in as the kinds before them.
    void write(const std::string& extraKinds, const std::string& top = "") {
        std::string kinds = extraKinds;
        for (const RequiredPoolKind& k : requiredPoolKinds()) {
            // A required kind already given in extraKinds is skipped, since a second entry would
            // be reported as listed twice. The quotes are part of the search, so a longer name
            // that contains this one does not count.
            if (extraKinds.find("\"" + std::string(k.name) + "\"") != std::string::npos) continue;
            if (!kinds.empty()) kinds += ",";
            kinds += "{\"name\": \"" + std::string(k.name) + "\"}";
        }
        // The text in top must end with its own comma, as in "defaultBufferAmount": 2.5, because
        // kinds follows directly. The temporary stream closes at the end of the statement, so the
        // file is complete before it is read.
        std::ofstream(dir / "data/pool.json") << "{" << top << "\"kinds\": [" << kinds << "]}";
    }
    std::vector<std::string> problems() {
        std::vector<ContentProblem> out;
        PoolDef def;
        loadPoolDef(dir, def, out);
        std::vector<std::string> messages;
        // The messages are compared without their line and column, so the expected texts do not
        // depend on how the JSON is laid out.
        for (const ContentProblem& p : out)
            messages.push_back(content_test::withoutPlace(p.message));
        return messages;
    }

    std::filesystem::path dir;
};

TEST_F(PoolTableTest, ProblemsNameTheFileAndTheFieldPath) {
    struct Case {
        const char* kinds;
        const char* top;
        const char* message;
    } cases[] = {
        {R"({"name":"duck","buffer":4},{"name":"blood","buffer":2},{"name":"x","buffer":1},{"name":"y","buffer":"six"})",
         "", "data/pool.json: kinds[3].buffer: expected an integer from 0 to 1000, got the string \"six\""},
        {R"({"name":"duck","buffer":-1})", "",
         "data/pool.json: kinds[0].buffer: expected an integer from 0 to 1000, got the number -1"},
        {R"({"name":"duck","tag":"enemy"})", "",
         "data/pool.json: kinds[0].tag: \"enemy\": the game finds \"duck\" by the tag \"duck\""},
        {R"({"name":"duck","bufer":3})", "", "data/pool.json: kinds[0].bufer: unknown field"},
        {R"({"name":"duck"},{"name":"duck"})", "", "data/pool.json: kinds[1].name: \"duck\" is listed twice"},
        {R"({"buffer":3})", "", "data/pool.json: kinds[0].name: missing"},
        {R"({"name":"duck"},{"name":"blood","buffer":3})", "",
         "data/pool.json: kinds[0].buffer: missing, but later kinds give one (kinds without a buffer count "
         "come "
         "last and get defaultBufferAmount)"},
        {R"(7)", "", "data/pool.json: kinds[0]: expected an object with \"name\""},
        {"", R"("defaultBufferAmount": 2.5,)",
         "data/pool.json: defaultBufferAmount: expected an integer from 0 to 1000, got the number 2.5"},
        {R"({"name":"duck","collider":{"size":[1]}})", "",
         "data/pool.json: kinds[0].collider.size: expected two numbers [x, y], each from 0.01 to 100, got an "
         "array "
         "of 1 item"},
        // Box2D stops the game on a box this large; the check says so before play.
        {R"({"name":"duck","collider":{"size":[1e19, 1]}})", "",
         "data/pool.json: kinds[0].collider.size: expected two numbers [x, y], each from 0.01 to 100, got an "
         "array "
         "of 2 items"},
        {R"({"name":"duck","collider":{"trigger":true}})", "",
         "data/pool.json: kinds[0].collider.size: missing"},
        {R"({"name":"duck","body":"floaty"})", "",
         "data/pool.json: kinds[0].body: \"floaty\": expected dynamic, kinematic or static"},
    };
    // Each pass overwrites the same file. The kinds of a case come before the filled-in ones, so
    // its indexes hold: in the first case duck, blood, x and y are 0 to 3, and the bad buffer is
    // kinds[3]. The message may stand anywhere in the list.
    for (const Case& c : cases) {
        write(c.kinds, c.top);
        const std::vector<std::string> got = problems();
        EXPECT_NE(std::find(got.begin(), got.end(), c.message), got.end())
            << c.message << "\n  got: " << (got.empty() ? "(nothing)" : got.front());
    }
}

// One kind without a count in the middle of the counted ones is one message naming that kind,
// not one for every kind after it.
TEST_F(PoolTableTest, AGapInTheCountsBlamesTheKindWithoutOne) {
    // k0 to k9 each have a buffer of 2 except k4. The required kinds that write() adds after them
    // have none either, but they come last, where that is allowed, so only kinds[4] is a gap.
    std::string kinds;
    for (int i = 0; i < 10; ++i)
        kinds += std::string(i ? "," : "") + "{\"name\": \"k" + std::to_string(i) + "\"" +
                 (i == 4 ? "" : ", \"buffer\": 2") + "}";
    write(kinds);
    const std::vector<std::string> got = problems();
    ASSERT_EQ(got.size(), 1u) << got.back();
    EXPECT_EQ(got[0].rfind("data/pool.json: kinds[4].buffer: missing, but later kinds give one", 0), 0u)
        << got[0];
}

TEST_F(PoolTableTest, AMissingKindAndABadFileAreReported) {
    // Written directly, because write() would fill in the missing kinds.
    std::ofstream(dir / "data/pool.json") << R"({"kinds": [{"name": "duck"}]})";
    std::vector<std::string> got = problems();
    EXPECT_NE(std::find(got.begin(), got.end(),
                        "data/pool.json: kinds: no kind \"enemyThief\" (the game requests it)"),
              got.end());
    std::ofstream(dir / "data/pool.json") << "{\"kinds\": [";
    got = problems();
    // Text that does not parse gives this one message and no list of missing kinds after it; the
    // same goes for the file that cannot be opened below.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("data/pool.json: kinds: not valid JSON", 0), 0u) << got[0];
    std::filesystem::remove(dir / "data/pool.json");
    got = problems();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("data/pool.json: cannot open", 0), 0u) << got[0];
}

TEST_F(PoolTableTest, ABadTableRegistersNoScene) {
    std::ofstream(dir / "data/pool.json") << R"({"kinds": 3})";
    test::Headless game;
    std::vector<ContentProblem> problems;
    EXPECT_FALSE(registerGameScenes(game.rt, dir, problems));
    // Neither scene is registered, not even the splash, so a launch cannot get halfway on bad
    // content.
    EXPECT_FALSE(game.rt.hasScene("splash"));
    EXPECT_FALSE(game.rt.hasScene("game"));
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].message, "data/pool.json:1:11: field kinds: expected a list");
}

TEST_F(PoolTableTest, CountsOfTheLeadingKindsFormTheBufferArray) {
    write(R"({"name":"duck","buffer":4},{"name":"blood","buffer":0})");
    std::vector<ContentProblem> out;
    PoolDef def;
    ASSERT_TRUE(loadPoolDef(dir, def, out));
    // A buffer of 0 is a count like any other and keeps its place. The array ends at the first
    // kind without one, so the kinds write() adds are not in it.
    EXPECT_EQ(def.amountToBuffer(), (std::vector<int>{4, 0}));
    // The table gives neither a tag nor a default amount here: the tag falls back to the kind's
    // name, and the amount to 3.
    EXPECT_EQ(def.kinds[0].tag, "duck");
    EXPECT_EQ(def.defaultBufferAmount, 3);
}

} // namespace
} // namespace relvano
