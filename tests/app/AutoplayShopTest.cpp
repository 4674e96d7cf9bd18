// The bot between runs: on the game-over screen it shops through the shop's own buttons, first
// what keeps it alive, and on the main menu it takes a better character it can afford.
#include "app/Autoplay.h"

#include "core/GameFixture.h"
#include "player/CharacterManager.h"
#include "player/Upgrades.h"

#include <gtest/gtest.h>

namespace relvano {
namespace {

class AutoplayShopTest : public test::GameSceneTest {
protected:
    // Frames with the bot at the controls.
    void botFrames(int n) {
        for (int i = 0; i < n; ++i) {
            bot.update(rt);
            rt.frame(1.f / 60.f);
        }
    }
    void toGameOver() {
        toMainMenu();
        gv().moveTrainThenStart();
        advance(2.0);
        ASSERT_TRUE(manager().IS_ON_LIVE_GAME);
        gv().callGameOver();
        advance(2.5);
        ASSERT_TRUE(gv().isOnGameOverScreen);
    }
    app::Autoplay bot;
};

TEST_F(AutoplayShopTest, OnTheGameOverScreenItBuysWhatKeepsItAliveFirst) {
    toGameOver();
    manager().TOTAL_DUCK = 600;
    const Upgrades& shop = *Upgrades::instance;
    botFrames(60 * 40);
    EXPECT_FALSE(shop.itemUpgrade[shopItem::kAntidote].isLock) << "the antidote comes first";
    EXPECT_LT(manager().TOTAL_DUCK, 150) << "it spends what it can";
    EXPECT_FALSE(gv().isOnGameOverScreen) << "and goes back to playing";
}

TEST_F(AutoplayShopTest, WithoutShopVisitsItKeepsItsDucks) {
    toGameOver();
    manager().TOTAL_DUCK = 600;
    bot.setShopVisits(false);
    botFrames(60 * 10);
    EXPECT_EQ(manager().TOTAL_DUCK, 600);
}

TEST_F(AutoplayShopTest, OnTheMainMenuItTakesABetterCharacterItCanAfford) {
    toMainMenu();
    manager().TOTAL_DUCK = 100000;
    botFrames(60 * 8);
    EXPECT_NE(CharacterManager::instance->CHAR_KIND, 0);
    EXPECT_TRUE(CharacterManager::instance->isOwned(CharacterManager::instance->CHAR_KIND));
    EXPECT_LT(manager().TOTAL_DUCK, 100000);
}

} // namespace
} // namespace relvano
