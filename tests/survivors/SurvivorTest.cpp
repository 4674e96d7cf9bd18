// Passengers: the kind drawn from the station's record, saving, turning into a zombie, drifting
// with the car, and boarding from the platform.
#include "survivors/SurvivorFixture.h"

#include "enemies/Enemy.h"
#include "survivors/Survivor.h"
#include "survivors/Survivor2.h"

#include "engine/Sprite.h"
#include "engine/StateAnimator.h"

#include <set>

namespace relvano::test {
namespace {

// Exercises passengers inside the car and, through PlatformTest further down, those waiting on the
// platform. The tests take objects from a pool, act on them directly, move time on with advance
// and then read tags, positions, animation states, sprite art and the counter in vars. Since a
// copy draws its kind when it is handed out, allowKinds has to come before the request. Times are
// checked in pairs, one just before an event and one just after, so changing a delay in the
// behaviour means changing both steps.
class SurvivorTest : public SurvivorFixture {
protected:
    // The reference points at a pooled copy. Once that copy is put away, a later request may hand
    // it out again, and the old reference then describes a new passenger.
    Survivor& passenger(float x = 4.f) { return request<Survivor>("Survivor", {x, -0.55f}); }

    // A zombie of the kind, standing somewhere in the car (not dead).
    void zombies(int n) {
        // The zombies stand one unit apart, at x 6, 7, 8 and so on. A failed ASSERT leaves only
        // this helper, so the calling test would carry on with fewer zombies.
        for (int i = 0; i < n; ++i)
            ASSERT_NE(pool->GetObjectForType("enemyThief", true, {6.f + i, 2.06f}, 0), nullptr);
    }

    // Compares x alone, within 0.01, and gives the first match, or null when no enemy stands
    // there.
    Enemy* zombieNear(float x) {
        for (eng::SceneObject* o : tagged("enemy"))
            if (std::abs(o->transform().position().x - x) < 0.01f) return o->getComponent<Enemy>();
        return nullptr;
    }
};

TEST_F(SurvivorTest, KindIsDrawnFromTheStationsFlagsAndAnEmptyListKeepsTheOldOne) {
    struct Case {
        bool girl, fat, watchman;
        std::set<std::string> kinds;
    };
    const Case cases[] = {
        {true, true, true, {"normalModeGirl", "normalModeFat", "normalModeZomby1"}},
        {true, false, false, {"normalModeGirl"}},
        {false, true, false, {"normalModeFat"}},
        {false, false, true, {"normalModeZomby1"}},
    };
    // Sixty draws make a missed kind very unlikely: if three kinds were drawn evenly, one would be
    // absent about once in ten billion runs.
    for (const Case& c : cases) {
        allowKinds(c.girl, c.fat, c.watchman);
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            Survivor& s = passenger();
            seen.insert(s.kind);
            // Putting the copy back at once keeps the pool from running dry during the sixty
            // rounds.
            pool->PoolObject(s.gameObject());
        }
        // Comparing whole sets catches a kind that never came up as well as one that the flags
        // forbid.
        EXPECT_EQ(seen, c.kinds);
    }
    // Every copy last drew the fat guy; at a station that allows no kind each keeps that.
    allowKinds(false, true, false);
    std::vector<Survivor*> all;
    // The loop ends when the pool has no copy left and returns null, so each stored copy has been
    // handed out and has drawn the fat kind.
    while (eng::SceneObject* o = pool->GetObjectForType("Survivor", true, {4.f, -0.55f}, 0))
        all.push_back(o->getComponent<Survivor>());
    // The copies go back only after the pool is empty. Returning them inside the loop above would
    // keep it supplied, and the loop would not end.
    for (Survivor* s : all)
        pool->PoolObject(s->gameObject());
    allowKinds(false, false, false);
    // As many requests as there were copies, none returned in between, so each copy is looked at
    // once.
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(passenger().kind, "normalModeFat");
}

// Needs copies that have not drawn a kind yet, which holds because the test framework builds a new
// fixture for each test. The bite is still recorded in nakagatNa and the passenger still goes
// away, but no clip plays and no zombie appears.
TEST_F(SurvivorTest, ACopysFirstUseAtAStationAllowingNoKindTurnsIntoNothing) {
    allowKinds(false, false, false);
    Survivor& s = passenger();
    EXPECT_EQ(s.kind, "");
    s.TURN_TO_ZOMBY();
    EXPECT_TRUE(s.nakagatNa);
    EXPECT_EQ(s.mySpriteAnimation->currentState(), "");
    advance(1.0);
    EXPECT_FALSE(s.gameObject().activeInHierarchy());
    EXPECT_TRUE(tagged("enemy").empty());

    // Likewise a kind outside the table (a copy whose kind names were changed).
    allowKinds(true, false, false);
    Survivor& odd = passenger();
    // Only the field is overwritten. The look was set when the copy was handed out, so the
    // animator goes on showing the girl while the lookup by kind finds nothing.
    odd.kind = "normalModeDancer";
    odd.TURN_TO_ZOMBY();
    EXPECT_EQ(odd.mySpriteAnimation->currentState(), "normalModeGirl") << "no transformation plays";
    advance(1.0);
    EXPECT_FALSE(odd.gameObject().activeInHierarchy());
    EXPECT_TRUE(tagged("enemy").empty());
}

TEST_F(SurvivorTest, EachKindTurnsIntoItsZombieWhereItStood) {
    struct Case {
        bool girl, fat, watchman;
        const char* transform;
        const char* zombie;
        eng::Vec2 shock;
    };
    const Case cases[] = {
        {true, false, false, "zombyGirlTransform", "enemyGirl", {0.46f, 2.31f}},
        {false, true, false, "zombyFatTransform", "enemyKiller", {0.08f, 2.55f}},
        {false, false, true, "zomby1Transform", "enemyThief", {0.31f, 1.8f}},
    };
    // Each row gives the allowed kind, the clip of its transformation, the zombie that must come
    // out of it and the local offset of the shock marker.
    for (const Case& c : cases) {
        allowKinds(c.girl, c.fat, c.watchman);
        vars->stopGroundSpeed = true; // it stands where it was bitten
        Survivor& s = passenger(3.f);
        advance(0.2);
        s.TURN_TO_ZOMBY();
        EXPECT_EQ(s.gameObject().tag(), "survivorNakagat");
        EXPECT_TRUE(s.shock->activeSelf());
        EXPECT_FLOAT_EQ(s.shock->transform().localPosition().x, c.shock.x);
        EXPECT_FLOAT_EQ(s.shock->transform().localPosition().y, c.shock.y);
        EXPECT_EQ(s.mySpriteAnimation->currentState(), c.transform);
        // At 0.4 s the marker's 0.33 s are over while the shrink of 0.923 s is still running, so
        // both states show at one moment.
        advance(0.4);
        EXPECT_FALSE(s.shock->activeSelf()) << "the marker goes at 0.33 s";
        EXPECT_EQ(s.mySpriteAnimation->gameObject().getComponent<eng::Sprite>()->sortingLayer, "ABOVE_ENEMY");
        EXPECT_TRUE(s.gameObject().activeInHierarchy()) << "the slow shrink takes 0.923 s";
        EXPECT_TRUE(tagged("enemy").empty());
        // Brings the time since the bite to 0.95 s, just past 0.923 s, so the new zombie has had
        // almost no time to move.
        advance(0.55);
        EXPECT_FALSE(s.gameObject().activeInHierarchy());
        std::vector<eng::SceneObject*> out = tagged("enemy");
        ASSERT_EQ(out.size(), 1u) << c.zombie;
        EXPECT_EQ(out[0]->name(), c.zombie);
        // The passenger stood at x 3 and the zombie appears one unit to its left, at 2. The
        // tolerance leaves room for its first frames.
        EXPECT_NEAR(out[0]->transform().position().x, 2.f, 0.3f);
        const float y = out[0]->transform().position().y;
        EXPECT_TRUE(y >= 2.06f - 0.05f && y <= 2.1f + 0.05f) << y;
        // Without this the next row would find the old zombie, and both its check for no enemies
        // and its count of one would fail.
        pool->PoolObject(*out[0]);
    }
}

// Pins the limit between the two speeds. With five zombies and five passengers left the bitten one
// is gone after 0.33 s; with four passengers left the next takes the slow 0.923 s, although there
// is one zombie more.
TEST_F(SurvivorTest, ACrowdedCarTurnsAPassengerAtOnce) {
    vars->stopGroundSpeed = true;
    zombies(5);
    // Five others besides the bitten one, which no longer counts as a passenger once bitten.
    std::vector<Survivor*> riders;
    for (int i = 0; i < 6; ++i)
        riders.push_back(&passenger(-2.f + i));
    advance(0.2);
    Survivor& bitten = *riders[0];
    // Read before the bite, as the copy is back in the pool when the zombie is looked for. From x
    // -2 the zombie is expected at -3, far from the five placed at 6 to 10.
    const float x = bitten.transform().position().x;
    bitten.TURN_TO_ZOMBY();
    advance(0.3);
    EXPECT_TRUE(bitten.gameObject().activeInHierarchy());
    advance(0.06);
    EXPECT_FALSE(bitten.gameObject().activeInHierarchy()) << "gone 0.33 s after the bite";
    EXPECT_NE(zombieNear(x - 1.f), nullptr) << "its zombie stands one unit to its left at once";

    // Five passengers left, four once the next is bitten: the slow shrink.
    riders[1]->TURN_TO_ZOMBY();
    // Half a second rules out the quick way, and the 0.45 s below ends at 0.95 s, past the slow
    // one.
    advance(0.5);
    EXPECT_TRUE(riders[1]->gameObject().activeInHierarchy());
    advance(0.45);
    EXPECT_FALSE(riders[1]->gameObject().activeInHierarchy());
}

// Whichever of hitByYelma and TURN_TO_ZOMBY comes first wins, and the later call changes neither
// flag nor tag.
TEST_F(SurvivorTest, SavedAndBittenExcludeEachOtherAndAreClearedOnEnable) {
    vars->stopGroundSpeed = true;
    Survivor& saved = passenger();
    advance(0.2);
    saved.hitByYelma();
    saved.TURN_TO_ZOMBY();
    EXPECT_TRUE(saved.isGeted);
    EXPECT_FALSE(saved.nakagatNa);
    EXPECT_EQ(saved.gameObject().tag(), "survivor");

    Survivor& bitten = passenger();
    advance(0.2);
    bitten.TURN_TO_ZOMBY();
    bitten.hitByYelma();
    EXPECT_TRUE(bitten.nakagatNa);
    EXPECT_FALSE(bitten.isGeted);
    // Long enough for both endings, the flight of 0.81 s and the shrink of 0.923 s, so the count
    // is read when nothing is still on its way.
    advance(1.0);
    EXPECT_EQ(vars->survivorCount, 1) << "only the saved one counts";

    // Both copies are back in the pool; handed out again they are plain passengers.
    for (int i = 0; i < 8; ++i) {
        // None is given back inside the loop, so eight different copies are examined, whichever
        // two were used above.
        Survivor& s = passenger();
        EXPECT_FALSE(s.isGeted);
        EXPECT_FALSE(s.nakagatNa);
        EXPECT_EQ(s.gameObject().tag(), "survivor");
    }
}

TEST_F(SurvivorTest, ASavedPassengerFliesToTheCounterAndCountsWhenItArrives) {
    vars->stopGroundSpeed = true;
    Survivor& s = passenger();
    advance(0.2);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(s.registerdName.rfind("survivor_", 0), 0u);
    s.hitByYelma();
    EXPECT_TRUE(played("getSurvivor"));
    // Just short of the 0.81 s at which the passenger counts: it is almost at the counter but must
    // still be active. The 0.04 s below carry it to 0.82 s.
    advance(0.78);
    EXPECT_NEAR(s.transform().position().x, -7.28f, 0.05f);
    EXPECT_NEAR(s.transform().position().y, 3.4f, 0.05f);
    EXPECT_NEAR(s.transform().localScale().x, 0.33f, 0.02f);
    EXPECT_EQ(vars->survivorCount, 0) << "counted only at 0.81 s";
    EXPECT_TRUE(s.gameObject().activeInHierarchy());
    advance(0.04);
    EXPECT_EQ(vars->survivorCount, 1);
    EXPECT_FALSE(s.gameObject().activeInHierarchy());
}

TEST_F(SurvivorTest, EveryCopyHasItsOwnTweenName) {
    std::set<std::string> names;
    std::vector<Survivor*> all;
    for (int i = 0; i < 8; ++i)
        all.push_back(&passenger());
    advance(0.05);
    for (Survivor* s : all)
        names.insert(s->registerdName);
    EXPECT_EQ(names.size(), 8u);
    // A copy handed out again keeps its name.
    const std::string first = all[0]->registerdName;
    pool->PoolObject(all[0]->gameObject());
    // Relies on the copy just put away being the next one handed out.
    EXPECT_EQ(passenger().registerdName, first);
}

TEST_F(SurvivorTest, ItsColliderComesOnAfterATenthOfASecondUnlessItIsPutAwayFirst) {
    Survivor& s = passenger();
    s.hitByYelma(); // switches nothing off; the collider is simply not on yet
    Survivor& t = passenger();
    t.TURN_TO_ZOMBY(); // colliders off
    EXPECT_TRUE(t.isInvoking("enableMyCollider"));
    // Going back to the pool has to cancel the pending call, or it would switch the collider on
    // for whoever gets the copy next.
    pool->PoolObject(t.gameObject());
    EXPECT_FALSE(t.isInvoking("enableMyCollider"));
    Survivor& u = passenger();
    EXPECT_TRUE(u.isInvoking("enableMyCollider"));
    advance(0.12);
    EXPECT_FALSE(u.isInvoking("enableMyCollider"));
    EXPECT_TRUE(u.gameObject().getComponent<eng::Collider2D>()->enabled());
}

TEST_F(SurvivorTest, PassengersStandStillWhileTheCarIsHaltedAndLeaveUncountedOnTheLeft) {
    vars->stopGroundSpeed = true;
    Survivor& s = passenger(14.f);
    advance(30.0);
    EXPECT_FLOAT_EQ(s.transform().position().x, 14.f);
    EXPECT_TRUE(s.gameObject().activeInHierarchy());

    vars->stopGroundSpeed = false;
    // Leaves 0.4 units to drift before the limit at -12.4, so the short run below is enough.
    s.transform().setPosition({-12.f, -0.55f, 0.f});
    advance(2.0);
    EXPECT_FALSE(s.gameObject().activeInHierarchy()) << "pooled past x -12.4";
    EXPECT_EQ(vars->survivorCount, 0);
}

TEST_F(SurvivorTest, SetKindChangesTheLookNotTheKind) {
    allowKinds(false, false, true);
    Survivor& s = passenger();
    eng::Sprite& body = *s.mySpriteAnimation->gameObject().getComponent<eng::Sprite>();
    EXPECT_EQ(body.art, "passenger_watchman");
    s.setKind("normalModeGirl");
    EXPECT_EQ(s.kind, "normalModeZomby1");
    EXPECT_EQ(body.art, "passenger_girl");
    EXPECT_EQ(s.mySpriteAnimation->currentState(), "normalModeGirl");

    // Emptied first, so a message found afterwards can come only from the unknown name.
    eng::Log::clear();
    s.setKind("normalModeDancer");
    EXPECT_TRUE(logged("normalModeDancer"));
    EXPECT_EQ(body.art, "passenger_girl");
    EXPECT_EQ(s.mySpriteAnimation->currentState(), "normalModeGirl");
}

// ---- the platform ----

class PlatformTest : public SurvivorTest {
protected:
    // The position asked for does not decide where the passenger stands; the test below finds it
    // under genPoint at an offset of its own.
    Survivor2& waiting() {
        eng::SceneObject* o = pool->GetObjectForType("StationSurvivor", true, {0.f, 0.f}, 0, true);
        EXPECT_NE(o, nullptr);
        return *o->getComponent<Survivor2>();
    }
};

TEST_F(PlatformTest, AWaitingPassengerStandsOnThePlatformPoint) {
    // Moved away from the origin so that a world position cannot pass for a local one.
    genPoint->transform().setPosition({3.f, -1.f, 0.f});
    for (int i = 0; i < 6; ++i) {
        Survivor2& w = waiting();
        EXPECT_EQ(w.gameObject().parent(), genPoint);
        const eng::Vec3 p = w.transform().localPosition();
        // The local x lies between -0.55 and 2.12, a spread around 1.
        EXPECT_TRUE(p.x >= 1.f - 1.55f && p.x <= 1.f + 1.12f) << p.x;
        EXPECT_FLOAT_EQ(p.y, 0.91f);
        EXPECT_FLOAT_EQ(w.transform().localScale().x, 0.84f);
        EXPECT_EQ(w.gameObject().tag(), "stationSurvivor");
        EXPECT_EQ(w.mySpriteAnimation->gameObject().getComponent<eng::Sprite>()->sortingLayer, "STATION_BG");
    }
}

TEST_F(PlatformTest, BoardingReplacesItWithAnInsidePassengerOfTheSameLook) {
    vars->stopGroundSpeed = true; // the train stands at the platform
    allowKinds(true, false, false);
    Survivor2& w = waiting();
    ASSERT_EQ(w.kind, "normalModeGirl");
    allowKinds(false, true, false); // the inside passenger draws its own kind
    w.GO_INSIDE();
    // Together with the next step this puts the start of the walk between 1.45 s and 1.55 s after
    // the call.
    advance(1.45);
    EXPECT_FALSE(w.isWalkingIn);
    advance(0.1);
    EXPECT_TRUE(w.isWalkingIn);
    EXPECT_EQ(w.mySpriteAnimation->gameObject().getComponent<eng::Sprite>()->sortingLayer, "SURVIVOR");
    EXPECT_TRUE(tagged("survivor").empty());
    advance(1.0);
    // Taken at 2.55 s, near the end of the walk, because the inside passenger must take over from
    // that spot, 0.2 higher. The swap has happened by 2.75 s.
    const eng::Vec3 before = w.transform().position();
    advance(0.2);
    EXPECT_FALSE(w.gameObject().activeInHierarchy());
    std::vector<eng::SceneObject*> inside = tagged("survivor");
    ASSERT_EQ(inside.size(), 1u);
    Survivor& s = *inside[0]->getComponent<Survivor>();
    EXPECT_EQ(s.mySpriteAnimation->gameObject().getComponent<eng::Sprite>()->art, "passenger_girl");
    EXPECT_EQ(s.kind, "normalModeFat") << "its kind is its own draw";
    EXPECT_NEAR(s.transform().position().y, before.y + 0.2f, 0.05f);
    EXPECT_NEAR(s.transform().position().x, before.x, 0.05f);
}

TEST_F(PlatformTest, AClearedPassengerNeverBoards) {
    Survivor2& w = waiting();
    w.GO_INSIDE();
    // Falls after the walk has begun and before the swap, so a boarding already under way is what
    // gets cancelled.
    advance(1.7);
    vars->removeObjectsOnGameScene();
    EXPECT_FALSE(w.gameObject().activeInHierarchy());
    advance(2.0);
    EXPECT_TRUE(tagged("survivor").empty());
}

TEST_F(PlatformTest, AnEmptyPoolMeansFewerPassengersNeverACrash) {
    const int stored = pool->storedCount("StationSurvivor");
    std::vector<Survivor2*> platform;
    while (eng::SceneObject* o = pool->GetObjectForType("StationSurvivor", true, {0.f, 0.f}, 0, true))
        platform.push_back(o->getComponent<Survivor2>());
    EXPECT_EQ(static_cast<int>(platform.size()), stored);
    // The copies are left out in the scene on purpose: boarding must find no inside passenger to
    // hand over to.
    while (pool->GetObjectForType("Survivor", true, {0.f, 0.f}, 0) != nullptr) {
    }
    for (Survivor2* w : platform)
        w->GO_INSIDE();
    advance(3.0);
    // The waiting copies come back even though nobody could take their place.
    EXPECT_EQ(pool->storedCount("StationSurvivor"), static_cast<int>(platform.size()));
    EXPECT_EQ(pool->GetObjectForType("Survivor", true, {0.f, 0.f}, 0), nullptr);
}

} // namespace
} // namespace relvano::test
