/*
 * Checks how the arsenal is rated, how many extra zombies that rating draws, and how a weapon is
 * unlocked and copied into the run state. The rating cases call a static function on hand-made
 * shops and need no scene. The other tests use the full game scene, where the catalogue, shop,
 * station and player are shared static instances that each test sets before it calls. The
 * extra-zombie tables write the total power directly, so they depend on the thresholds and not on
 * the rating formula.
 */
#include "player/WeaponProperties.h"

#include "core/GameFixture.h"
#include "journey/Station.h"
#include "player/Korvan.h"
#include "player/Upgrades.h"
#include "player/WeaponEquip.h"

#include <gtest/gtest.h>

#include <set>

namespace relvano {
namespace {

// A shop of the bat and n firearms, every track at `level` of `levels`.
std::vector<UpgradeGunProperties> shopAt(int n, int level, int levels) {
    // The extra card is the bat at index 0, so firearm i sits at index i. The length of gunLevel
    // is the number of levels, so level 1 of 5 rates as 0.2 and level 5 of 5 as 1.
    std::vector<UpgradeGunProperties> shop(static_cast<std::size_t>(n) + 1);
    for (std::size_t i = 0; i < shop.size(); ++i) {
        shop[i].WeaponName = i == 0 ? "pamalo" : "gun" + std::to_string(i);
        shop[i].gunLevel.resize(static_cast<std::size_t>(levels));
        shop[i].fireLevel = level;
        shop[i].loadLevel = level;
    }
    return shop;
}

// An edit applied to the basic shop, and the rating expected afterwards under each of the two
// pairs of fire and load weights.
struct PowerCase {
    const char* what;
    void (*edit)(std::vector<UpgradeGunProperties>&);
    float power;     // the 0.7 / 0.3 rating
    float levelView; // the 0.65 / 0.35 rating
};

// The expected values follow one formula: the average over the enabled firearms times 0.82, plus
// the bat's own rating times 0.18. An ordinary firearm is scaled by 0.7 first. At level 1 of 5
// that is 0.2 * 0.7 * 0.82 = 0.1148 plus 0.2 * 0.18 = 0.036, together 0.1508.
const PowerCase kPowerCases[] = {
    {"everything at level 1 of 5", [](auto&) {}, 0.2f * 0.7f * 0.82f + 0.2f * 0.18f,
     0.2f * 0.7f * 0.82f + 0.2f * 0.18f},
    {"a disabled weapon does not count",
     [](auto& s) {
         // The full fire level would raise the average if the card were counted; left out, the
         // other gun alone gives 0.14 and the result stays 0.1508.
         s[1].isEnable = false;
         s[1].fireLevel = 5;
     },
     0.1508f, 0.1508f},
    {"a locked weapon counts",
     [](auto& s) {
         // The two guns rate 0.7 and 0.14, on average 0.42, so the result is 0.42 * 0.82 + 0.036 =
         // 0.3804.
         s[1].isLock = true;
         s[1].fireLevel = 5;
         s[1].loadLevel = 5;
     },
     (1.f * 0.7f + 0.2f * 0.7f) / 2.f * 0.82f + 0.036f, (1.f * 0.7f + 0.2f * 0.7f) / 2.f * 0.82f + 0.036f},
    {"fire and load weigh differently",
     [](auto& s) {
         // The loop includes the bat, so its share rises to the full 0.18. The firearms keep load
         // level 1, which is why the two weight pairs part here: about 0.616 against 0.593.
         for (auto& e : s)
             e.fireLevel = 5;
     },
     (1.f * 0.7f + 0.2f * 0.3f) * 0.7f * 0.82f + 1.f * 0.18f,
     (1.f * 0.65f + 0.2f * 0.35f) * 0.7f * 0.82f + 0.18f},
    {"a thrown weapon rates by its load only",
     [](auto& s) {
         // The first gun's fire level of 5 is ignored and it stays at 0.2, while the second one's
         // load level of 5 gives it a full 1.
         s[1].isBombWeps = true;
         s[1].fireLevel = 5;
         s[2].isBombWeps = true;
         s[2].loadLevel = 5;
     },
     (0.2f * 0.7f + 1.f * 0.7f) / 2.f * 0.82f + 0.036f, (0.2f * 0.7f + 1.f * 0.7f) / 2.f * 0.82f + 0.036f},
    {"a super weapon counts in full",
     [](auto& s) {
         // The 0.7 scaling falls away: 0.2 * 0.82 + 0.036 = 0.2 instead of 0.1508.
         s[1].isSuperWeapon = true;
         s[2].isSuperWeapon = true;
     },
     0.2f * 0.82f + 0.036f, 0.2f * 0.82f + 0.036f},
    {"the bat's own levels are not in the average", [](auto& s) { s[0].fireLevel = 5; },
     0.2f * 0.7f * 0.82f + 0.18f, 0.2f * 0.7f * 0.82f + 0.18f},
    {"nothing enabled but the bat rates the bat alone",
     [](auto& s) {
         // With no enabled firearm the average has no members; it must count as 0 and not become a
         // division by zero.
         s[1].isEnable = false;
         s[2].isEnable = false;
     },
     0.036f, 0.036f},
};

class WeaponPower : public ::testing::TestWithParam<PowerCase> {};

TEST_P(WeaponPower, RatesTheEnabledArsenal) {
    const PowerCase& c = GetParam();
    auto shop = shopAt(2, 1, 5);
    c.edit(shop);
    EXPECT_NEAR(WeaponProperties::weaponPower(shop, 0.7f, 0.3f), c.power, 1e-5f) << c.what;
    EXPECT_NEAR(WeaponProperties::weaponPower(shop, 0.65f, 0.35f), c.levelView, 1e-5f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, WeaponPower, ::testing::ValuesIn(kPowerCases));

class WeaponPropertiesTest : public test::GameSceneTest {
protected:
    WeaponProperties& wp() { return *WeaponProperties::instance; }
    Upgrades& shop() { return *Upgrades::instance; }
    Station& station() { return *Station::instance; }
    Korvan& korvan() { return *Korvan::instance; }

    // Collects the distinct results of many random draws. Comparing the set exactly catches a
    // value that should not occur as well as one that is missing, provided n is large enough for
    // each possible value to turn up.
    std::set<int> draws(int n = 400) {
        std::set<int> seen;
        for (int i = 0; i < n; ++i)
            seen.insert(wp().addXP());
        return seen;
    }
};

TEST_F(WeaponPropertiesTest, EverythingAtLevelOneOfFiveGivesNoExtraZombie) {
    shop().gunUpgrade = shopAt(16, 1, 5);
    // The power is a stored total, so it has to be computed again after the cards are replaced. At
    // 0.1508 it lies below 0.2, the lowest power in the table below that draws an extra zombie.
    wp().computeAllWeaponPowerLevelOnlyEnabled();
    EXPECT_NEAR(wp().TOTAL_POWER_WEAPON_ENABLED, 0.1508f, 1e-5f);
    EXPECT_EQ(draws(), (std::set<int>{0}));
}

// A power and a stage, with the full set of counts that addXP may return for them.
struct XpCase {
    float power;
    int stage;
    std::set<int> values;
};

class ExtraZombies : public WeaponPropertiesTest, public ::testing::WithParamInterface<XpCase> {};

TEST_P(ExtraZombies, FollowTheLastRuleThePowerReaches) {
    const XpCase& c = GetParam();
    station().stage_num = c.stage;
    korvan().kindIndex = 1; // the main handgun: no super weapon in hand
    wp().TOTAL_POWER_WEAPON_ENABLED = c.power;
    EXPECT_EQ(draws(), c.values) << "power " << c.power << " at stage " << c.stage;
}

// The first rows lie on both sides of a threshold: 0.19 gives only 0, while 0.2 gives 0 or 1. The
// last row shows the stage limit, where 0.99 at station 5 falls back to the 4 or 5 that 0.93 gives
// at station 4.
INSTANTIATE_TEST_SUITE_P(Table, ExtraZombies,
                         ::testing::Values(XpCase{0.19f, 0, {0}}, XpCase{0.2f, 0, {0, 1}},
                                           XpCase{0.3f, 0, {1, 2}}, XpCase{0.5f, 0, {2, 3}},
                                           XpCase{0.65f, 0, {3, 4}}, XpCase{0.72f, 0, {4}},
                                           XpCase{0.85f, 9, {4, 5}}, XpCase{0.93f, 4, {4, 5}},
                                           XpCase{0.95f, 4, {5, 6}},
                                           // past station 4 the top two rules no longer apply
                                           XpCase{0.99f, 5, {4, 5}}));

// The kind of super weapon held, whether its deciding track is at the top, whether the train
// stands, and the counts expected.
struct SuperCase {
    bool bomb;
    bool maxed;
    bool halted;
    int stage;
    std::set<int> values;
};

class SuperWeaponInHand : public WeaponPropertiesTest, public ::testing::WithParamInterface<SuperCase> {};

TEST_P(SuperWeaponInHand, BringsItsOwnCrowdWhenMaxed) {
    const SuperCase& c = GetParam();
    auto guns = shopAt(16, 1, 5);
    UpgradeGunProperties& held = guns[12]; // catalogue entry 13
    held.isSuperWeapon = true;
    // For a thrown weapon the load level decides whether it is maxed, for the others the fire
    // level. The case that is not maxed uses 4 of 5, one step below the top.
    held.isBombWeps = c.bomb;
    (c.bomb ? held.loadLevel : held.fireLevel) = c.maxed ? 5 : 4;
    shop().gunUpgrade = guns;
    korvan().kindIndex = 13;
    station().stage_num = c.stage;
    station().trainIsOnStop = c.halted;
    // By the ordinary rules this power gives exactly 4, so a result of 4 shows that the super
    // weapon's rule did not apply.
    wp().TOTAL_POWER_WEAPON_ENABLED = 0.72f;
    EXPECT_EQ(draws(), c.values);
}

// A maxed gun brings 8 and a maxed thrown weapon 9 or 12. One level short of the top, or with the
// train standing, the ordinary 4 comes back.
INSTANTIATE_TEST_SUITE_P(Table, SuperWeaponInHand,
                         ::testing::Values(SuperCase{false, true, false, 3, {8}},
                                           SuperCase{true, true, false, 2, {9, 12}},
                                           SuperCase{false, false, false, 3, {4}},
                                           SuperCase{false, true, true, 3, {4}}));

TEST_F(WeaponPropertiesTest, UnlockingByNameEquipsAndUnlocks) {
    const int sniper = wp().indexOf("sniper");
    // Entries 0 and 1 are the bat and the main handgun; from entry 2 on, a weapon's shop card is
    // its index minus 1. A missing name must also stop the test before that index is used.
    ASSERT_GT(sniper, 1);
    UpgradeGunProperties& card = shop().gunUpgrade[static_cast<std::size_t>(sniper - 1)];
    card.isLock = true;
    wp().UNLOCK_NEW_WEAPON("sniper");
    EXPECT_FALSE(card.isLock);
    EXPECT_EQ(korvan().kindIndex, sniper);
    EXPECT_EQ(gv().weaponName, "sniper");
    EXPECT_FALSE(wp().weapons[static_cast<std::size_t>(sniper)].isLocked);
    // The unlock is written to the store at once, under the card's index and not the catalogue's.
    // No separate save of the shop is called here.
    EXPECT_EQ(rt.prefs().getInt("kelmo" + gv().saveFileName + "save_isLock" + std::to_string(sniper - 1)), 0);
}

TEST_F(WeaponPropertiesTest, UnlockingANameOnlyTheShopKnowsStillUnlocksIt) {
    // Renaming the card leaves the catalogue without a match, so the card is unlocked but there is
    // nothing to equip, and the weapon in hand stays.
    shop().gunUpgrade[3].WeaponName = "bazooka";
    shop().gunUpgrade[3].isLock = true;
    const std::string before = gv().weaponName;
    wp().UNLOCK_NEW_WEAPON("bazooka");
    EXPECT_FALSE(shop().gunUpgrade[3].isLock);
    EXPECT_EQ(gv().weaponName, before);
}

TEST_F(WeaponPropertiesTest, UnlockingAnUnknownNameChangesNothing) {
    const auto cards = shop().gunUpgrade;
    const std::string before = gv().weaponName;
    wp().UNLOCK_NEW_WEAPON("nosuchgun");
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(shop().gunUpgrade[i].isLock, cards[i].isLock);
    EXPECT_EQ(gv().weaponName, before);
}

TEST_F(WeaponPropertiesTest, EquippingTheMainHandgunKeepsTheRunStatesDamage) {
    // The value 33 is a marker: entry 1 must leave it alone, while another weapon replaces it with
    // its own catalogue damage.
    gv().weaponDamage = 33.f;
    copyWeaponToRunState(wp().weapons[1], gv());
    EXPECT_EQ(gv().weaponDamage, 33.f);
    EXPECT_TRUE(gv().isUsingMainHandgun);
    copyWeaponToRunState(wp().weapons[static_cast<std::size_t>(wp().indexOf("ak47"))], gv());
    EXPECT_EQ(gv().weaponDamage, wp().weapons[static_cast<std::size_t>(wp().indexOf("ak47"))].damage);
    EXPECT_FALSE(gv().isUsingMainHandgun);
}

TEST_F(WeaponPropertiesTest, AccuracyBecomesTheBulletsLargestSidewaysForce) {
    // Works on a copy, so the catalogue's own accuracy stays as loaded. Better accuracy means a
    // smaller force, from 40 for great up to 610 for low.
    WeaponSpecs s = wp().weapons[2];
    const std::pair<accuracyChoices, float> table[] = {{accuracyChoices::great, 40.f},
                                                       {accuracyChoices::good, 185.f},
                                                       {accuracyChoices::average, 360.f},
                                                       {accuracyChoices::low, 610.f}};
    for (auto [accuracy, force] : table) {
        s.accuracy = accuracy;
        copyWeaponToRunState(s, gv());
        EXPECT_EQ(gv().accuracyStrength, force) << nameOf(accuracy);
    }
}

} // namespace
} // namespace relvano
