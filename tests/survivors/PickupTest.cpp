// Ducks and the bonus weapon bag: what a duck is worth, how both scroll with the car and with
// the platform, and the order in which successive bags offer the unlocked weapons.
#include "survivors/SurvivorFixture.h"

#include "survivors/BonusItem.h"
#include "survivors/Star.h"

#include "engine/Rigidbody2D.h"

#include <set>

namespace relvano::test {
namespace {

class PickupTest : public SurvivorFixture {
protected:
    star& duck(float x = 4.f) { return request<star>("duck", {x, -1.47f}); }
    BonusItem& bag(float x = 11.f) { return request<BonusItem>("bonusWeapon", {x, -1.44f}); }

    // Exactly these catalogue entries (from 2 on) can be offered.
    void offerable(std::initializer_list<int> indices) {
        for (std::size_t i = 2; i < weapons->weapons.size(); ++i) {
            weapons->weapons[i].isLocked = true;
            weapons->weapons[i].isEnable = true;
        }
        for (int i : indices)
            weapons->weapons[static_cast<std::size_t>(i)].isLocked = false;
        vars->naRandomizeNaUngBonusWeps = false;
    }
};

TEST_F(PickupTest, ADucksValueGrowsWithTheStation) {
    struct Case {
        int station, best, value;
    };
    const Case cases[] = {{0, 0, 1}, {1, 0, 1},  {2, 0, 2},   {4, 0, 4}, {5, 9, 7},
                          {9, 0, 7}, {6, 10, 3}, {14, 10, 8}, {14, 9, 7}};
    for (const Case& c : cases) {
        station->CURRENT_STATION_NUM = c.station;
        vars->overAllBestStation = c.best;
        vars->st_badges = 0;
        star& d = duck();
        d.getIt();
        EXPECT_EQ(vars->st_badges, c.value) << "station " << c.station << ", best " << c.best;
        d.getIt(); // touched again as it rises: no second count
        EXPECT_EQ(vars->st_badges, c.value);
    }
    EXPECT_TRUE(played("soundBadge"));
}

TEST_F(PickupTest, ACollectedDuckRisesGlowingAndIsBackInThePool155SecondsLater) {
    vars->stopGroundSpeed = true;
    star& d = duck();
    EXPECT_FALSE(d.liwanag->activeSelf());
    const int stored = pool->storedCount("duck");
    d.getIt();
    EXPECT_TRUE(d.liwanag->activeSelf());
    advance(0.1);
    EXPECT_GT(d.transform().position().y, 1.f);
    advance(1.4);
    EXPECT_TRUE(d.gameObject().activeInHierarchy());
    advance(0.06);
    EXPECT_FALSE(d.gameObject().activeInHierarchy());
    EXPECT_EQ(pool->storedCount("duck"), stored + 1);
}

TEST_F(PickupTest, AClearedDucksReturnIsCancelled) {
    star& d = duck();
    d.getIt();
    vars->removeObjectsOnGameScene();
    EXPECT_FALSE(d.isInvoking("poolIt"));
    // Handed out again before its old return would have come: it stays out.
    for (int i = 0; i < 20 && d.gameObject().activeInHierarchy() == false; ++i)
        duck();
    ASSERT_TRUE(d.gameObject().activeInHierarchy());
    advance(2.0);
    EXPECT_TRUE(d.gameObject().activeInHierarchy());
}

TEST_F(PickupTest, AtAStopDucksLieStillButTheBagSlidesIn) {
    station->CURRENTLY_ON_STATION = true;
    vars->stopGroundSpeed = true;
    star& d = duck(6.f);
    // The fifth bag of a run: past the end of a four-weapon order.
    offerable({2, 4, 6, 9});
    vars->weaponBonusCounter = 4;
    eng::Log::clear();
    BonusItem& b = bag();
    EXPECT_TRUE(logged("RANDOMIZE...4"));
    EXPECT_EQ(vars->weaponBonusCounter, 0) << "wrapped to the start of the order";
    EXPECT_EQ(b.chosen + 2, BonusItem::unlockWeps.front());
    advance(1.0);
    EXPECT_FLOAT_EQ(d.transform().position().x, 6.f);
    EXPECT_LT(b.transform().position().x, 11.f - 1.f);

    // Moving again, the ducks drift in too and the player can count them.
    station->CURRENTLY_ON_STATION = false;
    vars->stopGroundSpeed = false;
    advance(1.0);
    EXPECT_LT(d.transform().position().x, 6.f);
}

TEST_F(PickupTest, SuccessiveBagsWalkThroughOneOrderAndStartOver) {
    offerable({2, 5, 7, 12});
    std::vector<int> offered;
    for (int n = 0; n < 5; ++n) {
        BonusItem& b = bag();
        offered.push_back(b.chosen + 2);
        // The shown picture is the offered weapon's.
        int shown = -1;
        for (std::size_t i = 0; i < b.weapons.size(); ++i)
            if (b.weapons[i]->activeSelf()) shown = static_cast<int>(i);
        EXPECT_EQ(shown, b.chosen);
        // The player takes it: counted, bag returned.
        vars->weaponBonusCounter += 1;
        b.balikSaPool();
    }
    EXPECT_EQ(std::set<int>(offered.begin(), offered.begin() + 4), (std::set<int>{2, 5, 7, 12}));
    EXPECT_EQ(offered[4], offered[0]) << "the fifth bag offers the first weapon again";
}

TEST_F(PickupTest, LockedAndDisabledWeaponsAreNeverOffered) {
    offerable({3, 4, 8});
    weapons->weapons[4].isEnable = false;
    std::set<int> seen;
    for (int n = 0; n < 6; ++n) {
        vars->weaponBonusCounter = n;
        BonusItem& b = bag();
        seen.insert(b.chosen + 2);
        b.balikSaPool();
    }
    EXPECT_EQ(seen, (std::set<int>{3, 8}));
}

TEST_F(PickupTest, WithNothingOfferableTheBagKeepsItsOffer) {
    offerable({7});
    BonusItem& a = bag();
    BonusItem& b = bag();
    EXPECT_EQ(a.chosen, 5);
    EXPECT_EQ(b.chosen, 5);
    a.balikSaPool();
    b.balikSaPool();
    offerable({});
    EXPECT_EQ(bag().chosen, 5);
    EXPECT_EQ(bag().chosen, 5);
}

TEST_F(PickupTest, ANewUnlockRedrawsTheOrder) {
    offerable({2});
    BonusItem& first = bag();
    EXPECT_EQ(first.chosen + 2, 2);
    first.balikSaPool();
    // A weapon bag unlocks entry 9; the next bonus bag's order includes it.
    weapons->weapons[9].isLocked = false;
    vars->naRandomizeNaUngBonusWeps = false;
    vars->weaponBonusCounter = 1;
    bag();
    EXPECT_EQ(std::set<int>(BonusItem::unlockWeps.begin(), BonusItem::unlockWeps.end()),
              (std::set<int>{2, 9}));
}

TEST_F(PickupTest, OffTheLiveGameTheBagDrawsNothing) {
    manager->IS_ON_LIVE_GAME = false;
    offerable({2, 3});
    BonusItem& b = bag();
    EXPECT_FALSE(vars->naRandomizeNaUngBonusWeps);
    for (eng::SceneObject* w : b.weapons)
        EXPECT_FALSE(w->activeSelf());
}

TEST_F(PickupTest, AThrownDuckFliesOutAndComesToRestOnTheFloor) {
    vars->stopGroundSpeed = true;
    star& d = request<star>("duckStation", {2.f, 0.f});
    ASSERT_TRUE(d.isBossStar);
    advance(0.2);
    EXPECT_GT(d.transform().position().y, 0.f) << "thrown upward";
    EXPECT_FALSE(d.rigidBody->isKinematic());
    advance(4.0);
    EXPECT_TRUE(d.rigidBody->isKinematic()) << "landed";
    EXPECT_NEAR(d.transform().position().y, -3.7f + 0.3f, 0.2f);
    const float x = d.transform().position().x;
    advance(1.0);
    EXPECT_FLOAT_EQ(d.transform().position().x, x) << "it lies where it fell";
}

} // namespace
} // namespace relvano::test
