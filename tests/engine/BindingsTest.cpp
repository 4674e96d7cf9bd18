// The controls panel's bindings model: binding a free key, moving a key within a control, a key
// another control has (asked, then kept or moved), a control left with no key, the reset; and
// the player settings the panel writes through.
#include "engine/Bindings.h"
#include "engine/PlayerSettings.h"
#include "engine/RenderSettings.h"

#include <gtest/gtest.h>

namespace {

using eng::BindingsModel;
using eng::KeyMap;
using Keys = std::vector<std::string>;

BindingsModel defaults() {
    return BindingsModel(eng::Settings::defaults().bindings);
}

TEST(Bindings, AFreeKeyIsBoundAtOnceAndFreesTheKeyItReplaces) {
    struct Case {
        const char* control;
        int slot;
        const char* key;
        Keys expected;
    };
    const Case cases[] = {
        {"fire", 0, "F", {"F", "J"}},     // Space is replaced, and free again
        {"fire", 1, "F", {"Space", "F"}}, // the second key
        {"bat", 1, "L", {"K", "L"}},      // an empty slot adds the key
        {"fire", 0, "J", {"J"}},          // the control's own key moves, never twice
        {"fire", 1, "J", {"Space", "J"}}, // already there: nothing changes
        {"nightVision", 0, "Left Shift", {"Left Shift"}},
    };
    for (const Case& c : cases) {
        BindingsModel m = defaults();
        EXPECT_FALSE(m.bind(c.control, c.slot, c.key)) << c.control << " " << c.key;
        EXPECT_EQ(m.keys().at(c.control), c.expected) << c.control << " " << c.key;
    }
    BindingsModel m = defaults();
    ASSERT_FALSE(m.bind("fire", 0, "F"));
    EXPECT_EQ(m.ownerOf("Space"), "");
    EXPECT_FALSE(m.bind("bat", 0, "Space")) << "the freed key is free for another control";
    EXPECT_EQ(m.keys().at("bat"), Keys{"Space"});
}

TEST(Bindings, AKeyOfAnotherControlAsksWhichKeepsIt) {
    BindingsModel m = defaults();
    const auto conflict = m.bind("bat", 0, "Space");
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->key, "Space");
    EXPECT_EQ(conflict->control, "bat");
    EXPECT_EQ(conflict->owner, "fire");
    EXPECT_EQ(m.keys(), eng::Settings::defaults().bindings) << "asking changes nothing";

    BindingsModel kept = m;
    kept.resolve(*conflict, false);
    EXPECT_EQ(kept.keys(), eng::Settings::defaults().bindings);

    m.resolve(*conflict, true);
    EXPECT_EQ(m.keys().at("bat"), Keys{"Space"});
    EXPECT_EQ(m.keys().at("fire"), Keys{"J"});
    EXPECT_EQ(m.ownerOf("K"), "") << "bat's old key is free";
}

TEST(Bindings, AControlThatLosesItsLastKeyGetsItsFreeDefaultsBack) {
    // The bat moved to B (K is free again); the injection takes B: the bat gets K back.
    BindingsModel m = defaults();
    ASSERT_FALSE(m.bind("bat", 0, "B"));
    auto c = m.bind("injection", 0, "B");
    ASSERT_TRUE(c);
    m.resolve(*c, true);
    EXPECT_EQ(m.keys().at("injection"), Keys{"B"});
    EXPECT_EQ(m.keys().at("bat"), Keys{"K"});
    // The mask's only key goes to night vision: its default M is taken, so it is left without
    // one (the panel shows "-") until the player binds another.
    BindingsModel n = defaults();
    auto d = n.bind("nightVision", 0, "M");
    ASSERT_TRUE(d);
    n.resolve(*d, true);
    EXPECT_EQ(n.keys().at("nightVision"), Keys{"M"});
    EXPECT_TRUE(n.keys().at("mask").empty());
}

TEST(Bindings, ResetAndRefusedRequests) {
    BindingsModel m = defaults();
    ASSERT_FALSE(m.bind("fire", 0, "F"));
    EXPECT_FALSE(m.bind("jump", 0, "G"));
    EXPECT_FALSE(m.bind("fire", 2, "G"));
    EXPECT_FALSE(m.bind("fire", -1, "G"));
    EXPECT_FALSE(m.bind("fire", 0, ""));
    EXPECT_EQ(m.ownerOf("G"), "") << "nothing was bound by a refused request";
    EXPECT_EQ(m.keys().count("jump"), 0u);
    m.resetToDefaults();
    EXPECT_EQ(m.keys(), eng::Settings::defaults().bindings);
}

class RecordingSettings final : public eng::PlayerSettings {
public:
    int changes = 0;

protected:
    void changed() override { ++changes; }
};

TEST(Bindings, PlayerSettingsUseEachChangeAtOnce) {
    eng::RenderSettings render;
    RecordingSettings s;
    s.attach(&render);
    BindingsModel m(s.current().bindings);
    ASSERT_FALSE(m.bind("fire", 0, "F"));
    s.setBindings(m.keys());
    EXPECT_EQ(s.current().bindings.at("fire"), (Keys{"F", "J"}));
    s.setReducedFlashing(true);
    s.setSteadyScreen(true);
    EXPECT_TRUE(render.reducedFlashing);
    EXPECT_TRUE(render.steadyScreen);
    EXPECT_EQ(s.changes, 3);
    // What is written is the format settings.json has always had.
    const nlohmann::json written = nlohmann::json::parse(s.current().text());
    EXPECT_EQ(written["bindings"]["fire"], nlohmann::json::array({"F", "J"}));
    EXPECT_EQ(written["reducedFlashing"], true);
    EXPECT_EQ(written["steadyScreen"], true);
}

} // namespace
