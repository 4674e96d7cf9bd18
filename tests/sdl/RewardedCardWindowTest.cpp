// The rewarded card in the window: Escape and a click on Skip do nothing before three seconds and
// skip after, and neither reaches the screen beneath (an offscreen window of 1280 x 720).
#include "core/GameFixture.h"
#include "services/RewardAdsManager.h"
#include "services/RewardedAdCard.h"

#include "engine/sdl/SdlHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace relvano::test {
namespace {

SDL_Event key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
}

SDL_Event click(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class RewardedCardWindowTest : public GameSceneTest {
protected:
    // Runs the window; at each frame, push returns that frame's events.
    void play(int frameCount, const std::function<std::vector<SDL_Event>(int)>& push) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::sdl::HostOptions options;
        options.contentDir = RELVANO_SOURCE_DIR;
        options.dataDir = std::filesystem::temp_directory_path() / "relvano-rewarded-card";
        options.driver = [&](const std::function<bool(float)>& step) {
            for (int i = 0; i < frameCount; ++i) {
                for (SDL_Event e : push(i))
                    SDL_PushEvent(&e);
                step(1.f / 60.f);
            }
            return 0;
        };
        eng::sdl::runWindowed(rt, options);
        std::filesystem::remove_all(options.dataDir);
    }
    RewardedAdCard& card() { return *RewardedAdCard::instance; }
};

TEST_F(RewardedCardWindowTest, EscapeAndTheSkipButtonSkipOnlyFromThreeSeconds) {
    toMainMenu();
    ASSERT_TRUE(RewardAdsManager::instance->IsRewardAdReady());
    RewardAdsManager::instance->Show_REWARD_ADS();
    ASSERT_TRUE(card().isShowing);
    bool upAfterEarlyKeys = false, pausedByEscape = false, skippedByEscape = false, secondShown = false;
    float skippedAt = 0.f;
    // The Skip button sits at (910, 550) of the window.
    play(420, [&](int i) -> std::vector<SDL_Event> {
        switch (i) {
        case 60: // one second in: Escape and a click do nothing, and Escape pauses nothing beneath
            return {key(SDL_SCANCODE_ESCAPE)};
        case 62:
            return {click(SDL_MOUSEBUTTONDOWN, 910, 550)};
        case 63:
            return {click(SDL_MOUSEBUTTONUP, 910, 550)};
        case 80:
            upAfterEarlyKeys = card().isShowing;
            pausedByEscape = manager().gameIsPaused;
            return {};
        case 200: // past three seconds Escape skips
            return {key(SDL_SCANCODE_ESCAPE)};
        case 203:
            skippedByEscape = !card().isShowing;
            skippedAt = card().secondsShown;
            return {};
        case 210: // the next advert has loaded: the next card is skipped by its button
            RewardAdsManager::instance->Show_REWARD_ADS();
            secondShown = card().isShowing;
            return {};
        case 400:
            return {click(SDL_MOUSEBUTTONDOWN, 910, 550)};
        case 401:
            return {click(SDL_MOUSEBUTTONUP, 910, 550)};
        default:
            return {};
        }
    });
    EXPECT_TRUE(upAfterEarlyKeys);
    EXPECT_FALSE(pausedByEscape);
    EXPECT_TRUE(skippedByEscape);
    EXPECT_GE(skippedAt, RewardedAdCard::kSkipAfter);
    EXPECT_LT(skippedAt, RewardedAdCard::kSeconds);
    EXPECT_TRUE(secondShown);
    EXPECT_FALSE(card().isShowing) << "skipped by its button";
    EXPECT_LT(card().secondsShown, RewardedAdCard::kSeconds);
    EXPECT_EQ(RewardAdsManager::instance->watchedToTheEnd, 0);
}

} // namespace
} // namespace relvano::test
