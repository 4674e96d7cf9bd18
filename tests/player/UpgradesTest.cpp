/*
 * Checks how the shop's gun and item cards are stored, read back and handed on to the weapon
 * catalogue and the game manager. A launch builds the game scene on a preference store, and the
 * tests then reach the shop and the catalogue through their static instances. Tests that need one
 * run use a store in memory. The relaunch tests run two launches in turn on one directory, so the
 * second knows only what the first wrote to disk. Changes made in memory get there in two steps:
 * the shop writes its keys into the store, then the store is saved.
 */
#include "player/Upgrades.h"

#include "core/GameFixture.h"
#include "player/Korvan.h"
#include "player/UpgradeKeys.h"
#include "player/WeaponProperties.h"

#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace relvano {
namespace {

constexpr const char* kSlot = "save_kelmo"; // the release slot of the game scene

// Joins the prefix, the slot, the word and the index without separators: "save_buyCount" with 0
// gives "kelmosave_kelmosave_buyCount0".
std::string shopKey(std::string_view word, int i) {
    return upgradeKeys::key("kelmo", kSlot, word, i);
}

// One launch of the game scene on the given store, run past the shop's hand-over (0.4 s).
class Launch : public test::Headless {
public:
    // The order matters: the store has to be in place and the content loaded before the scene is
    // built, because the shop starts from both. The 0.5 s then leaves a margin over the hand-over,
    // so the catalogue and the manager already hold the shop's values when a test begins.
    explicit Launch(std::unique_ptr<eng::PrefsStore> store) {
        rt.setPrefs(std::move(store));
        std::vector<ContentProblem> problems;
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(loadGameContent(RELVANO_SOURCE_DIR, content, problems));
        buildGameScene(rt.scene(), content);
        frames(1);
        advance(0.5);
    }
    // Goes through the static instance, not through this launch's own scene, so it refers to
    // whichever shop is registered at the time of the call.
    Upgrades& shop() { return *Upgrades::instance; }
    WeaponProperties& catalogue() { return *WeaponProperties::instance; }
    GameContent content;
};

class UpgradesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test's name keep tests that run side by side out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() /
              ("relvano-upgrades-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run can leave its directory behind, and old keys there would make a first
        // launch look like a relaunch.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Each call opens a new store on the same directory, so values pass between two launches only
    // through the files.
    std::unique_ptr<eng::PrefsStore> store() { return std::make_unique<eng::FilePrefs>(dir); }
    std::filesystem::path dir;
};

TEST_F(UpgradesTest, AFreshSlotStoresTheDefaultsUnderTheShopsKeys) {
    Launch game(std::make_unique<eng::MemoryPrefs>());
    eng::PrefsStore& p = game.rt.prefs();
    // The first-load flag belongs to the whole slot, so its key carries no card index.
    EXPECT_EQ(p.getInt(upgradeKeys::key("kelmo", kSlot, "is1stLoadUpgrade")), 1);
    const auto& guns = game.content.shop.gunUpgrade;
    for (std::size_t n = 0; n < guns.size(); ++n) {
        const int i = static_cast<int>(n);
        // Only the key's presence is checked here; the lock and the two levels below are compared
        // with the loaded content.
        EXPECT_TRUE(p.hasKey(shopKey("save_isEnable", i)));
        EXPECT_EQ(p.getInt(shopKey("save_isLock", i)), guns[n].isLock ? 1 : 0);
        EXPECT_EQ(p.getInt(shopKey("save_magazine_LEVEL", i)), guns[n].loadLevel);
        EXPECT_EQ(p.getInt(shopKey("save_firePower_LEVEL", i)), guns[n].fireLevel);
    }
    for (int i = 0; i < shopItem::kCount; ++i) {
        EXPECT_TRUE(p.hasKey(shopKey("save_isLockItem", i)));
        EXPECT_EQ(p.getInt(shopKey("save_buyCount", i)), 1);
        EXPECT_EQ(p.getInt(shopKey("save_currentLevel", i)), 1);
    }
}

TEST_F(UpgradesTest, TheShopSurvivesARelaunch) {
    {
        // The inner block ends the first launch before the directory is read again, so nothing can
        // survive in its objects.
        Launch first(store());
        Upgrades& s = first.shop();
        s.gunUpgrade[3].fireLevel = 4;
        s.gunUpgrade[3].loadLevel = 2;
        s.gunUpgrade[5].isEnable = false;
        s.gunUpgrade[7].isLock = false;
        s.itemUpgrade[shopItem::kAntidote].isLock = false;
        s.itemUpgrade[shopItem::kAntidote].buyCount = 5;
        s.itemUpgrade[shopItem::kVaccine].isLock = false;
        s.itemUpgrade[shopItem::kVaccine].currentLevel = 3;
        // These two calls put the cards into the preference store; the save() after them is what
        // brings the store to disk.
        s.saveAllWeapon();
        s.saveAllItem();
        first.rt.prefs().save();
    }
    {
        // What lies on disk is the stored format itself.
        eng::FilePrefs disk(dir);
        // The keys are spelled out instead of built with shopKey, so a change to the key builder
        // that would orphan existing saves fails here. The trailing digit is the card's index: 3
        // for the gun above, 0 for the antidote, 1 for the vaccine.
        EXPECT_EQ(disk.getInt("kelmosave_kelmosave_firePower_LEVEL3"), 4);
        EXPECT_EQ(disk.getInt("kelmosave_kelmosave_magazine_LEVEL3"), 2);
        EXPECT_EQ(disk.getInt("kelmosave_kelmosave_isEnable5"), 0);
        EXPECT_EQ(disk.getInt("kelmosave_kelmosave_buyCount0"), 5);
        EXPECT_EQ(disk.getInt("kelmosave_kelmosave_currentLevel1"), 3);
    }
    Launch second(store());
    Upgrades& s = second.shop();
    EXPECT_EQ(s.gunUpgrade[3].fireLevel, 4);
    EXPECT_EQ(s.gunUpgrade[3].loadLevel, 2);
    EXPECT_FALSE(s.gunUpgrade[5].isEnable);
    EXPECT_FALSE(s.gunUpgrade[7].isLock);
    EXPECT_EQ(s.itemUpgrade[shopItem::kAntidote].buyCount, 5);
    EXPECT_EQ(s.itemUpgrade[shopItem::kVaccine].currentLevel, 3);
    // ...and reached the catalogue and the game manager.
    const WeaponSpecs& w = second.catalogue().weapons[4];
    // The catalogue has one entry more than the shop near its start, so card 3 is entry 4. Levels
    // count from 1 and the tables from 0: fire level 4 reads gunLevel[3], load level 2 reads
    // gunLevel[1].
    EXPECT_EQ(w.damage, s.gunUpgrade[3].gunLevel[3].firePowerOrRangeVal);
    EXPECT_EQ(w.magazineLoad, s.gunUpgrade[3].gunLevel[1].magazineLoadVal);
    EXPECT_FALSE(second.catalogue().weapons[6].isEnable);
    EXPECT_EQ(Manager::instance->antidote_count, 5);
    EXPECT_EQ(Manager::instance->INFECTION_DECREASE_RATE, s.itemUpgrade[shopItem::kVaccine].level[2].value);
}

TEST_F(UpgradesTest, DamagedStoredLevelsStayInsideTheTables) {
    {
        Launch first(store());
        eng::PrefsStore& p = first.rt.prefs();
        // The bad values go straight into the store, past the shop, so only the next launch's
        // loading and hand-over can correct them.
        p.setInt(shopKey("save_firePower_LEVEL", 0), 0);  // the bat
        p.setInt(shopKey("save_firePower_LEVEL", 2), 99); // above the table
        p.setInt(shopKey("save_magazine_LEVEL", 2), -4);
        p.setInt(shopKey("save_currentLevel", shopItem::kHealthMeter), 40);
        p.setInt(shopKey("save_buyCount", shopItem::kHealthBag), 0);
        p.save();
    }
    Launch second(store());
    const UpgradeGunProperties& card = second.shop().gunUpgrade[2];
    // The stored 99 comes back as the number of levels, the highest value for which level - 1 is
    // still an index into the table.
    EXPECT_EQ(card.fireLevel, card.levelCount());
    EXPECT_EQ(card.loadLevel, 1) << "raised when pushed to the catalogue";
    // A level of 0 would read index -1, so it is raised to 1 and the damage below comes from the
    // first row. The bat is entry 0 in both lists, without the shift by one that the firearms
    // have.
    EXPECT_EQ(second.shop().gunUpgrade[0].fireLevel, 1);
    EXPECT_EQ(second.catalogue().weapons[0].damage,
              second.shop().gunUpgrade[0].gunLevel[0].firePowerOrRangeVal);
    EXPECT_EQ(second.catalogue().weapons[3].damage, card.gunLevel.back().firePowerOrRangeVal);
    // A stored level of 40 must yield the value of the last level instead of reading past the
    // table.
    EXPECT_EQ(second.shop().itemLevelValue(shopItem::kHealthMeter),
              second.shop().itemUpgrade[shopItem::kHealthMeter].level.back().value);
    EXPECT_EQ(second.shop().itemUpgrade[shopItem::kHealthBag].buyCount, 1) << "never below one piece";
}

// One operation on one item card: the piece count set beforehand and the count expected
// afterwards.
struct PieceCase {
    const char* op;
    int item;
    int before;
    int after;
};

class Pieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(Pieces, CountInStorageAndNeverDropBelowOne) {
    const PieceCase& c = GetParam();
    Launch game(std::make_unique<eng::MemoryPrefs>());
    game.shop().itemUpgrade[static_cast<std::size_t>(c.item)].buyCount = c.before;
    // The operation is called by its registered name, so a renamed or unregistered one stops the
    // test here. The count is then checked both on the card and in the store, which shows that the
    // operation itself writes the new count.
    ASSERT_TRUE(game.shop().call(c.op));
    EXPECT_EQ(game.shop().itemUpgrade[static_cast<std::size_t>(c.item)].buyCount, c.after) << c.op;
    EXPECT_EQ(game.rt.prefs().getInt(shopKey("save_buyCount", c.item)), c.after) << c.op;
}

// Taking from 1 stays at 1, and taking from a count of 0 ends at 1, so the floor also repairs a
// count that was already too low.
INSTANTIATE_TEST_SUITE_P(
    Table, Pieces,
    ::testing::Values(PieceCase{"minusAntidote", 0, 3, 2}, PieceCase{"minusAntidote", 0, 1, 1},
                      PieceCase{"minusHealthBag", 2, 1, 1}, PieceCase{"minusHealthBag", 2, 2, 1},
                      PieceCase{"minusMedicKit", 5, 0, 1}, PieceCase{"MinusMask", 7, 4, 3},
                      PieceCase{"addBonusInjection", 0, 1, 2}, PieceCase{"addBonusHealthBag", 2, 3, 4},
                      PieceCase{"addBonusMedicKit", 5, 1, 2}));

TEST_F(UpgradesTest, ItemsReachTheGameManagerOnlyOutsideALiveRun) {
    Launch game(std::make_unique<eng::MemoryPrefs>());
    Upgrades& s = game.shop();
    Manager& m = *Manager::instance;
    s.itemUpgrade[shopItem::kHealthBag].isLock = false;
    s.itemUpgrade[shopItem::kHealthBag].buyCount = 4;
    // During a live run the manager's counts are the player's current stock, which a push from the
    // shop would overwrite. The same call goes through once the flag is down, so the flag alone
    // makes the difference.
    m.IS_ON_LIVE_GAME = true;
    s.putAllItemsToKimTue();
    EXPECT_NE(m.healthbag_count, 4);
    m.IS_ON_LIVE_GAME = false;
    s.putAllItemsToKimTue();
    EXPECT_EQ(m.healthbag_count, 4);
}

TEST_F(UpgradesTest, TheMaskIsUnlockedWhenItsCardIs) {
    Launch game(std::make_unique<eng::MemoryPrefs>());
    game.shop().itemUpgrade[shopItem::kFaceMask].isLock = true;
    EXPECT_FALSE(game.shop().CheckIfMaskIsUnlock());
    game.shop().itemUpgrade[shopItem::kFaceMask].isLock = false;
    EXPECT_TRUE(game.shop().CheckIfMaskIsUnlock());
}

} // namespace
} // namespace relvano
