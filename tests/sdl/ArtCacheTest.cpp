// The art cache's alias table: scene ids reach shared drawings through aliases.json, and a broken
// table or entry costs only that alias, never the game. Its textures: the exact size asked for,
// mirrored when asked, or a shared step; a byte budget the least recently drawn make way for;
// drawings prepared ahead ready for the frame that shows them.
#include "engine/sdl/ArtCache.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

struct AliasCase {
    const char* what;
    const char* file; // aliases.json's text; nullptr: no file
    const char* id;
    const char* drawing;
};

class ArtCacheAliases : public ::testing::TestWithParam<AliasCase> {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("relvano_art_" + std::to_string(rd()));
        fs::create_directories(dir_);
        eng::Log::setEcho(false);
    }
    void TearDown() override {
        eng::Log::setEcho(true);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_P(ArtCacheAliases, ResolvesTheDrawing) {
    const AliasCase& c = GetParam();
    if (c.file) std::ofstream(dir_ / "aliases.json") << c.file;
    eng::sdl::ArtCache cache(nullptr, dir_); // resolving never draws
    EXPECT_EQ(cache.resolve(c.id), c.drawing) << c.what;
}

const AliasCase kCases[] = {
    {"an alias", R"({"bgInsideTrain": "train_interior"})", "bgInsideTrain", "train_interior"},
    {"an id without an alias", R"({"bgInsideTrain": "train_interior"})", "duck", "duck"},
    {"no table", nullptr, "bgInsideTrain", "bgInsideTrain"},
    {"a table that does not parse", R"({"bgInsideTrain": )", "bgInsideTrain", "bgInsideTrain"},
    {"a table that is not an object", R"(["train_interior"])", "bgInsideTrain", "bgInsideTrain"},
    {"a drawing that is not a string", R"({"a": 3, "b": "duck"})", "a", "a"},
    {"its good neighbour still counts", R"({"a": 3, "b": "duck"})", "b", "duck"},
    {"a drawing outside the art folder", R"({"a": "../secret"})", "a", "a"},
};

INSTANTIATE_TEST_SUITE_P(Table, ArtCacheAliases, ::testing::ValuesIn(kCases));

} // namespace

namespace {

// A drawing red on its left half and blue on its right, on a software renderer of its own.
class ArtCacheTextures : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("relvano_textures_" + std::to_string(rd()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
               R"(<rect width="50" height="50" fill="#ff0000"/><rect x="50" width="50" height="50" fill="#0000ff"/></svg>)";
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        fs::remove_all(dir_);
        eng::Log::setEcho(true);
    }
    eng::sdl::ArtCache& cache(std::size_t budget = eng::sdl::ArtCache::kDefaultBudgetBytes) {
        cache_ = std::make_unique<eng::sdl::ArtCache>(renderer_, dir_, budget);
        return *cache_;
    }
    // The colour of the texture's pixel at (x, y), copied 1:1 onto the target.
    Uint32 pixel(SDL_Texture* tex, int x, int y) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(renderer_, tex, nullptr, &at);
        SDL_RenderFlush(renderer_);
        return static_cast<const Uint32*>(target_->pixels)[y * (target_->pitch / 4) + x] & 0xffffff;
    }

    fs::path dir_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<eng::sdl::ArtCache> cache_;
};

TEST_F(ArtCacheTextures, ExactSizeMirroredAsAskedOrARoundedUpStep) {
    auto& art = cache();
    SDL_Texture* plain = art.get("halves", {37, 19});
    int w = 0, h = 0;
    SDL_QueryTexture(plain, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 19);
    EXPECT_EQ(pixel(plain, 2, 9), 0xff0000u);
    SDL_Texture* mirrored = art.get("halves", {37, 19, true, false});
    EXPECT_NE(mirrored, plain);
    EXPECT_EQ(pixel(mirrored, 2, 9), 0x0000ffu);
    EXPECT_EQ(pixel(mirrored, 34, 9), 0xff0000u);
    SDL_Texture* stepped = art.get("halves", {37, 19}, false);
    SDL_QueryTexture(stepped, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(art.get("halves", {38, 20}, false), stepped); // nearby sizes share the step
    EXPECT_EQ(art.get("nothing", {10, 10}), nullptr);
}

TEST_F(ArtCacheTextures, PastTheBudgetTheLeastRecentlyDrawnGo) {
    const std::size_t one = 64 * 32 * 4;
    auto& art = cache(one * 5 / 2); // room for two
    art.beginFrame();
    art.get("halves", {64, 32}); // A
    art.beginFrame();
    art.get("halves", {64, 33}); // B
    art.beginFrame();
    art.get("halves", {64, 34}); // C
    art.get("halves", {64, 33}); // B again
    art.beginFrame();
    EXPECT_LE(art.textureBytes(), art.budgetBytes());
    EXPECT_EQ(art.textureCount(), 2u);
    const auto made = art.rasterizedOnDraw();
    art.get("halves", {64, 33});
    art.get("halves", {64, 34});
    EXPECT_EQ(art.rasterizedOnDraw(), made); // B and C stayed
    art.get("halves", {64, 32});
    EXPECT_EQ(art.rasterizedOnDraw(), made + 1); // A went and comes back
}

TEST_F(ArtCacheTextures, PreparedAheadIsReadyAndSurvivesALetGo) {
    auto& art = cache();
    art.beginFrame();
    art.get("halves", {20, 10}); // drawn, then no longer
    const std::uint64_t job = art.prepare("halves", {80, 40, false, true});
    EXPECT_GT(job, 0u);
    art.finishPrepared();
    art.beginFrame();
    EXPECT_TRUE(art.preparedThrough(job));
    art.beginFrame();
    art.releaseUnused(); // the small one was drawn before and not since: it goes
    const auto made = art.rasterizedOnDraw();
    SDL_Texture* ready = art.get("halves", {80, 40, false, true});
    EXPECT_EQ(art.rasterizedOnDraw(), made);
    EXPECT_EQ(pixel(ready, 5, 5), 0xff0000u); // mirrored top to bottom, still red on the left
    art.get("halves", {20, 10});
    EXPECT_EQ(art.rasterizedOnDraw(), made + 1);
}

} // namespace
