// Every by-name call of the game names a receiver that exists, or one on the list of receivers
// not built yet. A name on neither list is a typo or a receiver that went away; a name on the
// list whose receiver now exists means the list must shrink (and the call become a typed one
// where a typed pointer reaches it).
#include "GameFixture.h"

#include "core/ByNameCalls.h"
#include "scene/GameScenes.h"

#include "engine/ByName.h"
#include "engine/Describe.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace relvano::test {
namespace {

using byName::all;

// Shortened by each change that builds one of these receivers (a vector, so it may become empty:
// every receiver the game calls by name is built).
const std::vector<eng::MemberName> kNotBuiltYet = {};

bool same(const eng::MemberName& a, const eng::MemberName& b) {
    return a.className == b.className && a.member == b.member;
}

bool contains(std::span<const eng::MemberName> list, const eng::MemberName& name) {
    return std::any_of(list.begin(), list.end(), [&](const eng::MemberName& m) { return same(m, name); });
}

bool received(const eng::MemberName& name) {
    const eng::ClassInfo* info = eng::findKnownClass(name.className);
    return info && (info->findOp(name.member) || info->findField(name.member));
}

std::string text(const eng::MemberName& name) {
    return std::string(name.className) + "." + std::string(name.member);
}

// What is wrong with the names the game calls, against what the class registry holds.
std::vector<std::string> problems(std::span<const eng::MemberName> called,
                                  std::span<const eng::MemberName> notBuiltYet) {
    std::vector<std::string> out;
    for (const eng::MemberName& name : called) {
        const bool listed = contains(notBuiltYet, name);
        if (!received(name) && !listed)
            out.push_back(text(name) + ": nothing receives it and it is not on the not-built-yet list");
        if (received(name) && listed)
            out.push_back(text(name) + ": built now; take it off the not-built-yet list");
    }
    for (const eng::MemberName& name : notBuiltYet)
        if (!contains(called, name))
            out.push_back(text(name) + ": on the not-built-yet list, but nothing calls it");
    return out;
}

// The game scene (its pool filled) and the splash, with every component's table built (a pooled copy's too)
// and the class-level helpers registered: the class registry as a launch knows it.
class ByNameCallsTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        advance(1.0); // the pool fills 0.7 s in: its zombies, passengers, ducks and bags
        registerClassLevelHelpers();
        describeEverything(rt.scene());
        eng::Runtime splash;
        buildSplashScene(splash.scene());
        describeEverything(splash.scene());
        splash.scene().clearForSceneChange();
    }

    static void describeEverything(eng::Scene& scene) {
        scene.forEachObject([](eng::SceneObject& o) {
            for (const auto& c : o.components())
                c->classInfo();
        });
    }
};

TEST_F(ByNameCallsTest, EveryNameIsReceivedOrWaitingForItsReceiver) {
    for (const std::string& p : problems(all, kNotBuiltYet))
        ADD_FAILURE() << p;
}

// The check itself, on a fixture: a misspelt operation of a manager that exists, a name
// nothing calls any more, and a listed name whose receiver exists are each reported.
TEST_F(ByNameCallsTest, ATypoOrAStaleListEntryFails) {
    constexpr eng::MemberName typo{"Manager", "comboChekcer"};
    constexpr eng::MemberName waiting{"SubwayManager", "blinkTheCeilingLights"}; // received by nothing
    constexpr eng::MemberName built{"Manager", "comboChecker"};
    constexpr eng::MemberName gone{"SubwayManager", "sayGoodbye"};
    const eng::MemberName called[] = {typo, waiting, built};

    EXPECT_TRUE(problems(std::span(called).subspan(1, 2), std::span(&waiting, 1)).empty());

    const eng::MemberName listed[] = {waiting, built, gone};
    const std::vector<std::string> found = problems(called, listed);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Manager.comboChekcer: nothing receives it and it is not on the not-built-yet list",
                         "Manager.comboChecker: built now; take it off the not-built-yet list",
                         "SubwayManager.sayGoodbye: on the not-built-yet list, but nothing calls it",
                     }));
}

// The one policy of the by-name path: nothing received is a no-op with one warning naming the
// class and the member, whichever way the name was sent.
TEST_F(ByNameCallsTest, ANameNothingReceivesWarnsOnceWithClassAndName) {
    eng::resetByName();
    eng::Log::clear();
    constexpr eng::MemberName missing{"SoundZombyManager", "playNothingAtAll"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(eng::callByName(rt.scene(), missing));
        EXPECT_EQ(eng::intByName(rt.scene(), missing, 7), 7);
    }
    eng::SceneObject& o = rt.scene().createObject("bare");
    EXPECT_EQ(eng::sendByName(o, missing), 0);
    const auto warnings =
        std::count_if(eng::Log::lines().begin(), eng::Log::lines().end(), [](const std::string& l) {
            return l.find("SoundZombyManager.playNothingAtAll") != std::string::npos;
        });
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(eng::Log::contains("by name: SoundZombyManager.playNothingAtAll: nothing receives it"));

    // A name that is received runs, and says nothing.
    eng::Log::clear();
    const int before = GameVars::instance->kills;
    EXPECT_TRUE(eng::callByName(rt.scene(), {"Manager", "comboChecker"}));
    EXPECT_EQ(GameVars::instance->kills, before);
    EXPECT_FALSE(eng::Log::contains("by name"));
}

} // namespace
} // namespace relvano::test
