// The character selection on the game scene: the stored choice coming back at launch, selecting
// and buying against ownership and ducks, and the window's opening and closing around the menu.
#include "player/CharacterManager.h"

#include "core/GameFixture.h"
#include "core/SceneLinks.h"
#include "persistence/StoredKeys.h"
#include "player/CharacterData.h"
#include "player/Korvan.h"
#include "player/Upgrades.h"
#include "screens/MainMenuManager.h"

#include "engine/Prefs.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace relvano {
namespace {

// The release slot's name. The tests build raw keys from it, so it must equal the slot the game
// picks, or seeded values would go unread.
constexpr const char* kSlot = "save_kelmo";

// Puts the slot first: key("_isDoneShowingIntro") gives "save_kelmo_isDoneShowingIntro".
std::string key(std::string_view word) {
    return std::string(kSlot) + std::string(word);
}

// One launch on the given store, past the first activations.
class Launch : public test::Headless {
public:
    explicit Launch(std::unique_ptr<eng::PrefsStore> store) {
        // Straight to the main menu: the first-launch story has its own tests.
        store->setInt(key("_isDoneShowingIntro"), 1);
        // Has to happen before the scene is built, because the stored character is taken up at
        // launch. The store has moved after this line and is reached through rt.prefs().
        rt.setPrefs(std::move(store));
        std::vector<ContentProblem> problems;
        EXPECT_TRUE(loadGameContent(RELVANO_SOURCE_DIR, content, problems));
        buildGameScene(rt.scene(), content);
        frames(1);
        advance(0.5);
        rt.audio.registerClip("soundPopUp", 0.3f);
        rt.audio.registerClip("soundBuyShopCoins", 0.3f);
    }
    // These accessors follow static instance pointers, so they need the scene that the constructor
    // has built.
    CharacterManager& chars() { return *CharacterManager::instance; }
    Korvan& player() { return *Korvan::instance; }
    Manager& manager() { return *Manager::instance; }
    GameContent content;
};

Launch fresh() {
    return Launch(std::make_unique<eng::MemoryPrefs>());
}

TEST(CharacterWindowTest, AFreshSaveUsesYelmaAndOwnsHer) {
    Launch game = fresh();
    EXPECT_EQ(game.chars().CHAR_KIND, 0);
    // The word in a key is not the character's name: kind 0, Yelma, is stored under "nanay" and
    // kind 1 under "grandma".
    EXPECT_EQ(game.rt.prefs().getInt(key("nanay_unlocked")), 1);
    EXPECT_FLOAT_EQ(game.player().batRepititionInterval, 0.4233f);
    EXPECT_FLOAT_EQ(game.player().batHitPointInterval, 0.1233f);
    EXPECT_TRUE(game.chars().isOwned(0));
    EXPECT_FALSE(game.chars().isOwned(1));
}

// The kind written to the save, and the kind expected in use after the launch.
struct StoredCase {
    int stored;
    int used;
};

class StoredCharacter : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredCharacter, ComesBackAtLaunchAndABadOneIsYelma) {
    auto store = std::make_unique<eng::MemoryPrefs>();
    store->setInt(key("save_character"), GetParam().stored);
    // A save holding a character owns it.
    for (std::string_view word : kCharacterKeyWords)
        store->setInt(key(std::string(word) + "_unlocked"), 1);
    Launch game(std::move(store));
    EXPECT_EQ(game.chars().CHAR_KIND, GetParam().used);
    EXPECT_FLOAT_EQ(game.player().batRepititionInterval,
                    characterSpec(GetParam().used).batRepititionInterval);
    // The log line must appear exactly when the stored kind was replaced: 7 turned into 0 logs it,
    // 2 kept as 2 does not.
    EXPECT_EQ(eng::Log::contains("is no character"), GetParam().stored != GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredCharacter,
                         ::testing::Values(StoredCase{2, 2}, StoredCase{3, 3}, StoredCase{7, 0},
                                           StoredCase{-1, 0}));

TEST(CharacterWindowTest, AnUnownedCharacterIsShownWithItsPriceButNotUsed) {
    Launch game = fresh();
    CharacterManager& c = game.chars();
    c.select_bouncer();
    EXPECT_EQ(c.CHAR_KIND, 0) << "its slot control does nothing";
    EXPECT_FALSE(game.rt.audio.wasPlayed("soundPopUp"));

    // Showing and using are separate: selectedCharIndex moves to the character on display, while
    // CHAR_KIND stays with the one in play.
    c.SelectUpdateCharacter(2);
    EXPECT_EQ(c.CHAR_KIND, 0);
    EXPECT_EQ(c.selectedCharIndex, 2);
    EXPECT_TRUE(isShown(c.buyButton));
    EXPECT_EQ(textOf(c.priceTxt), std::to_string(c.mainCharacters[2].price));
    EXPECT_EQ(textOf(c.characterNameTxt), "BOUNCER");
    EXPECT_EQ(textOf(c.stats_hp), "HP  +12");
    EXPECT_EQ(textOf(c.stats_atk), "MELEE ATK  +5");
    EXPECT_EQ(textOf(c.stats_speed), "SPEED  +0");
    EXPECT_EQ(game.rt.prefs().getInt(key("notifyChar2")), 1) << "its badge was seen";
    EXPECT_FALSE(isShown(c.mainCharacters[2].notify));

    // Owned through its name's key, it is used at once.
    game.rt.prefs().setInt(key("bouncer_unlocked"), 1);
    // The same call now finds the ownership key and puts the character to use instead of offering
    // it for sale.
    c.SelectUpdateCharacter(2);
    EXPECT_EQ(c.CHAR_KIND, 2);
    EXPECT_FALSE(isShown(c.buyButton));
    EXPECT_FLOAT_EQ(game.player().batRepititionInterval, 0.4592f);
}

TEST(CharacterWindowTest, BuyingTakesThePriceOnceAndUsesTheCharacter) {
    Launch game = fresh();
    CharacterManager& c = game.chars();
    const int price = c.mainCharacters[1].price;
    // BUY acts on the character on display, so it has to be shown first.
    c.SelectUpdateCharacter(1);
    // One duck short: the purchase must leave ducks, kind and ownership alone and only raise the
    // warning.
    game.manager().TOTAL_DUCK = price - 1;
    c.BUY();
    EXPECT_EQ(game.manager().TOTAL_DUCK, price - 1);
    EXPECT_EQ(c.CHAR_KIND, 0);
    EXPECT_FALSE(c.isOwned(1));
    EXPECT_TRUE(isShown(Upgrades::instance->warningNoMoneyText));

    // Five ducks more than the price, so exactly 5 must remain, both in the manager and in the
    // store.
    game.manager().TOTAL_DUCK = price + 5;
    c.BUY();
    EXPECT_EQ(game.manager().TOTAL_DUCK, 5);
    EXPECT_EQ(game.rt.prefs().getInt(keySaveTotalDucks(kSlot)), 5);
    EXPECT_EQ(c.CHAR_KIND, 1);
    EXPECT_EQ(game.rt.prefs().getInt(key("grandma_unlocked")), 1);
    EXPECT_EQ(game.rt.prefs().getInt(key("save_character")), 1);
    EXPECT_FALSE(isShown(c.buyButton));
    EXPECT_TRUE(game.rt.audio.wasPlayed("soundBuyShopCoins"));
    // Refilled so that a refusal comes from ownership and not from a lack of ducks.
    game.manager().TOTAL_DUCK = price + 5;
    c.BUY();
    EXPECT_EQ(game.manager().TOTAL_DUCK, price + 5) << "an owned character is not sold twice";

    // Yelma is never for sale.
    c.SelectUpdateCharacter(0);
    EXPECT_FALSE(isShown(c.buyButton));
    c.BUY();
    EXPECT_EQ(game.manager().TOTAL_DUCK, price + 5);
    EXPECT_EQ(c.CHAR_KIND, 0);
}

class EveryKind : public ::testing::TestWithParam<int> {};

TEST_P(EveryKind, UsingAKindPutsItsRowOnThePlayer) {
    const int kind = GetParam();
    Launch game = fresh();
    CharacterManager& c = game.chars();
    const MainChar& row = c.mainCharacters[static_cast<std::size_t>(kind)];
    // Ownership has to be stored before the call below, because a select control does nothing for
    // an unowned character.
    game.rt.prefs().setInt(key(std::string(kCharacterKeyWords[static_cast<std::size_t>(kind)]) + "_unlocked"),
                           1);
    // Listed in kind order, so that the test parameter picks the matching control.
    constexpr void (CharacterManager::*select[])() = {
        &CharacterManager::select_yelma, &CharacterManager::select_lola, &CharacterManager::select_bouncer,
        &CharacterManager::select_sas};
    (c.*select[kind])();
    EXPECT_EQ(c.CHAR_KIND, kind);
    // The three bonuses come from the manager's own row and the bat intervals from characterSpec,
    // so the kind has to lead to the right entry in two tables.
    EXPECT_FLOAT_EQ(c.charAddHp_hp, row.hp);
    EXPECT_FLOAT_EQ(c.charAddStats_atk, row.atk);
    EXPECT_FLOAT_EQ(c.charAddSpd_spd, row.speed);
    const CharacterSpec& spec = characterSpec(kind);
    EXPECT_FLOAT_EQ(game.player().batRepititionInterval, spec.batRepititionInterval);
    EXPECT_FLOAT_EQ(game.player().batHitPointInterval, spec.batHitPointInterval);
    EXPECT_EQ(game.rt.prefs().getInt(key("save_character")), kind);
    EXPECT_FLOAT_EQ(c.selectedGreyBox->transform().localPosition().x, row.selectedPosX);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Values(0, 1, 2, 3));

TEST(CharacterWindowTest, TheChosenCharacterSurvivesARelaunch) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("relvano-characters-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A folder left by an earlier run would already hold a bought character, and the purchase
    // below would prove nothing.
    std::filesystem::remove_all(dir);
    {
        // The block destroys the first launch before the second is built, which matters because
        // the managers are reached through static instances.
        Launch first(std::make_unique<eng::FilePrefs>(dir));
        first.manager().TOTAL_DUCK = 100000;
        first.chars().SelectUpdateCharacter(3);
        first.chars().BUY();
        ASSERT_EQ(first.chars().CHAR_KIND, 3);
        // Written out before the launch ends, as the second launch sees only what is in the
        // folder.
        first.rt.prefs().save();
    }
    Launch second(std::make_unique<eng::FilePrefs>(dir));
    EXPECT_EQ(second.chars().CHAR_KIND, 3);
    EXPECT_TRUE(second.chars().isOwned(3));
    EXPECT_FLOAT_EQ(second.player().batRepititionInterval, 0.4477f);
    std::filesystem::remove_all(dir);
}

TEST(CharacterWindowTest, TheWindowStaysShutOnceARunIsStartingAndClosingRestartsTheMenuOnlyAfterAChange) {
    Launch game = fresh();
    game.advance(5.0); // the main menu with its tap-to-start
    CharacterManager& c = game.chars();
    MainMenuManager& menu = *MainMenuManager::instance;
    ASSERT_TRUE(isShown(menu.tapToStart));

    // This flag alone must keep the window shut; it is cleared again below so that the later
    // openings work.
    GameVars::instance->napindutNaUngStart = true;
    c.openWindow();
    EXPECT_FALSE(isShown(c.screen));
    GameVars::instance->napindutNaUngStart = false;

    c.openWindow();
    EXPECT_TRUE(isShown(c.screen));
    // Yelma is already in use, so selecting her counts as no change.
    c.SelectUpdateCharacter(0);
    c.closeWindow();
    EXPECT_FALSE(isShown(c.screen));
    EXPECT_TRUE(isShown(menu.tapToStart)) << "no change, no restart";

    // Sas has to be owned, or selecting him would only display him and leave the character in use
    // unchanged.
    game.rt.prefs().setInt(key("sas_unlocked"), 1);
    c.openWindow();
    c.SelectUpdateCharacter(3);
    c.closeWindow();
    EXPECT_FALSE(isShown(menu.tapToStart)) << "the menu starts over to show the new character";
}

TEST(CharacterWindowTest, OpeningTheWindowStopsTheMenuZombiesComingIn) {
    Launch game = fresh();
    game.advance(5.0);
    MainMenuManager& menu = *MainMenuManager::instance;
    menu.startMainMenu(); // the zombies wait off screen, then tween in
    game.advance(3.0);
    // Noted just before the window opens: the same position three seconds later means the tween no
    // longer moves the zombie.
    const float before = menu.zom1->transform().localPosition().x;
    game.chars().openWindow();
    game.advance(3.0);
    EXPECT_FLOAT_EQ(menu.zom1->transform().localPosition().x, before);
}

TEST(CharacterWindowTest, BadgesOfSeenCharactersStayHidden) {
    auto store = std::make_unique<eng::MemoryPrefs>();
    // Only character 1 is marked as seen before the launch, so character 2 serves as the contrast
    // whose badge must still show.
    store->setInt(key("notifyChar1"), 1);
    Launch game(std::move(store));
    CharacterManager& c = game.chars();
    c.openWindow();
    EXPECT_FALSE(isShown(c.mainCharacters[1].notify));
    EXPECT_TRUE(isShown(c.mainCharacters[2].notify));
}

} // namespace
} // namespace relvano
