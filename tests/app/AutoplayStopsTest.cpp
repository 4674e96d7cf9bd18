#include "app/Autoplay.h"

#include "core/GameFixture.h"
#include "journey/Station.h"
#include "player/Korvan.h"

#include <gtest/gtest.h>

namespace relvano {
namespace {

class AutoplayStopsTest : public test::GameSceneTest {
protected:
    // Frames with the bot at the controls.
    void play(double seconds) {
        const double until = rt.time.time + seconds;
        while (rt.time.time < until) {
            bot.update(rt);
            frames(1);
        }
    }

    app::Autoplay bot;
};

TEST_F(AutoplayStopsTest, TheBotBacksOffToTheFarEndBeforeACrowdBoards) {
    toMainMenu();
    Station::instance->samp_stagenum = 1; // a zombie stop ahead
    play(4.0);                            // the bot taps start
    ASSERT_TRUE(manager().IS_ON_LIVE_GAME);
    for (const char* op :
         {"generateEnemies", "generateEnemyKiller", "generateEnemyPolice", "generateEnemyThief"})
        gv().cancelInvoke(op);
    Korvan::instance->transform().setPosition({3.f, -1.92f, 0.f});
    Station::instance->HINTO_SA_STATION();
    while (!Station::instance->CURRENTLY_ON_STATION && rt.time.time < 60.0)
        play(0.1);
    ASSERT_TRUE(Station::instance->CURRENTLY_ON_STATION);
    play(12.0); // the platform slides in; the doors are still shut
    EXPECT_FALSE(Station::instance->DOOR_IS_OPEN);
    EXPECT_LT(Korvan::instance->transform().position().x, 0.8f);
}

} // namespace
} // namespace relvano
