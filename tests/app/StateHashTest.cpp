/*
 * Checks which parts of a running scene and its preferences move the state hash and which leave it
 * alone. Each scene check gets its hashes from hashAfter, which builds a fresh runtime, steps it
 * ten equal frames, applies one change and hashes at once, so two results can be compared by that
 * change alone. Scene hashes are compared with each other, not with stored numbers; fixed values
 * serve for the FNV hasher and the hex formatter, which need no scene.
 */
#include "app/StateHash.h"

#include "app/TestScene.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "services/CheckForDeviceIfSlow.h"

#include <gtest/gtest.h>

#include <functional>

using namespace relvano::app;

namespace {

// The hash of the test scene after one change made to it (nothing for the base line).
std::uint64_t hashAfter(const std::function<void(eng::Runtime&, eng::PrefsStore&)>& change) {
    eng::Runtime runtime;
    eng::MemoryPrefs prefs;
    registerTestScene(runtime);
    runtime.startScene(kTestSceneName);
    // A constant step keeps the runs comparable: a measured frame time would feed different
    // numbers into each one.
    for (int i = 0; i < 10; ++i)
        runtime.frame(1.f / 60.f);
    if (change) change(runtime, prefs);
    return stateHash(runtime.scene(), &prefs);
}

eng::SceneObject& object(eng::Runtime& r, std::string_view name) {
    eng::SceneObject* o = r.scene().find(name);
    if (!o) {
        ADD_FAILURE() << "no object " << name;
        // A reference must be returned and there is no object to refer to, so a misspelled name
        // ends the whole test program.
        std::abort();
    }
    return *o;
}

TEST(StateHashTest, SameRunSameHash) {
    EXPECT_EQ(hashAfter(nullptr), hashAfter(nullptr));
}

TEST(StateHashTest, SeesWhatTheGameRemembersAndNothingElse) {
    using Change = std::function<void(eng::Runtime&, eng::PrefsStore&)>;
    struct Case {
        const char* name;
        Change change;
        bool changesHash;
    };
    const Case cases[] = {
        {"a described field",
         [](eng::Runtime& r, eng::PrefsStore&) { object(r, "Probe").getComponent<TestProbe>()->count = 1; },
         true},
        {"a string field",
         [](eng::Runtime& r, eng::PrefsStore&) { object(r, "Probe").getComponent<TestProbe>()->label = "x"; },
         true},
        {"a position beyond the quantum",
         [](eng::Runtime& r, eng::PrefsStore&) {
             // Three quanta put the rounded position on another step wherever the enemy stands,
             // while the 1e-6 of the next case has to disappear in the rounding.
             object(r, "Enemy1").transform().translate({3 * kPositionQuantum, 0.f, 0.f});
         },
         true},
        {"a position within the quantum",
         [](eng::Runtime& r, eng::PrefsStore&) {
             object(r, "Enemy1").transform().translate({1e-6f, 0.f, 0.f});
         },
         false},
        {"an object's name", [](eng::Runtime& r, eng::PrefsStore&) { object(r, "Enemy2").setName("Enemy9"); },
         true},
        {"an object's tag", [](eng::Runtime& r, eng::PrefsStore&) { object(r, "Enemy2").setTag("boss"); },
         true},
        {"an object going inactive",
         [](eng::Runtime& r, eng::PrefsStore&) { object(r, "Enemy3").setActive(false); }, true},
        {"an inactive object moving",
         [](eng::Runtime& r, eng::PrefsStore&) {
             eng::SceneObject* reserve = nullptr;
             r.scene().forEachObject([&](eng::SceneObject& o) {
                 if (o.name() == "Reserve") reserve = &o;
             });
             reserve->transform().translate({5.f, 0.f, 0.f});
         },
         false},
        {"a preference", [](eng::Runtime&, eng::PrefsStore& p) { p.setInt("ducks", 3); }, true},
        {"a preference's type", [](eng::Runtime&, eng::PrefsStore& p) { p.setString("ducks", "0"); }, true},
        {"a state field not described (the enemy list)",
         [](eng::Runtime& r, eng::PrefsStore&) {
             object(r, "Probe").getComponent<TestProbe>()->enemies.clear();
         },
         false},
    };
    eng::Log::setEcho(false);
    const std::uint64_t base = hashAfter([](eng::Runtime&, eng::PrefsStore& p) { p.setInt("ducks", 0); });
    for (const Case& c : cases) {
        const std::uint64_t h = hashAfter([&](eng::Runtime& r, eng::PrefsStore& p) {
            // Repeats the base line's preference before the change, so the key exists on both
            // sides. The preference cases then differ by value (0 to 3) or by type (integer 0 to
            // text "0").
            p.setInt("ducks", 0);
            c.change(r, p);
        });
        EXPECT_EQ(h != base, c.changesHash) << c.name;
    }
    eng::Log::setEcho(true);
}

// What the machine says about itself (its speed) is no part of the game's state: a run recorded on
// one machine replays to the same hash on another.
TEST(StateHashTest, LeavesTheMachinesFactsOut) {
    eng::Log::setEcho(false);
    const auto hashWith = [](int memoryMB, int minRamMB) {
        return hashAfter([=](eng::Runtime& r, eng::PrefsStore&) {
            auto& check = r.scene().createObject("Device").addComponent<relvano::CheckForDeviceIfSlow>();
            r.frame(1.f / 60.f);
            // Set after the frame and hashed with no further frame, so these are the values the
            // hash meets.
            check.MinRamMB = minRamMB;
            check.classify(memoryMB, 8);
        });
    };
    EXPECT_EQ(hashWith(1000, 5120), hashWith(64000, 5120));
    EXPECT_NE(hashWith(1000, 5120), hashWith(1000, 4000)) << "the game's own threshold is state";
    eng::Log::setEcho(true);
}

TEST(StateHashTest, FnvMatchesTheReferenceValues) {
    // The published 64-bit FNV-1a values for "" and "a".
    Fnv1a empty;
    EXPECT_EQ(empty.value(), 0xcbf29ce484222325ULL);
    Fnv1a a;
    a.bytes("a", 1);
    EXPECT_EQ(a.value(), 0xaf63dc4c8601ec8cULL);
    // Short values are padded with zeros to 16 digits, the full width of 64 bits.
    EXPECT_EQ(hashHex(0xabcULL), "0000000000000abc");
}

} // namespace
