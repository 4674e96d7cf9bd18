// Drawings too big to hold whole (the subway's overlays, several screens wide) are cut into tiles
// at their exact size: a tile shows the part of the drawing under it, mirrored as the whole is;
// tiles the game announced stay through a tight budget until they are let go. Through the
// renderer: the art of objects announced hidden is made ahead where they will be drawn, so the
// frame that shows them rasterizes nothing, and it goes back to ageing once they are hidden again.
#include "engine/sdl/ArtCache.h"
#include "engine/sdl/Renderer.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/MediaTestSupport.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of drawings and a 1280 x 720 software renderer of its own.
struct ArtFolder {
    ArtFolder() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("relvano_tiles_" + std::to_string(rd()));
        fs::create_directories(dir);
        // Red on the left half, blue on the right; and a horizontal ramp (every column differs).
        std::ofstream(dir / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50" preserveAspectRatio="none">)"
               R"(<rect width="50" height="50" fill="#ff0000"/><rect x="50" width="50" height="50" fill="#0000ff"/></svg>)";
        std::ofstream(dir / "ramp.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50" preserveAspectRatio="none">)"
               R"(<defs><radialGradient id="g" cx="0.4" cy="0.5" r="0.6"><stop offset="0" stop-color="#ffe6aa" stop-opacity="0.3"/>)"
               R"(<stop offset="1" stop-color="#040406" stop-opacity="0.9"/></radialGradient></defs>)"
               R"svg(<rect width="100" height="50" fill="url(#g)"/></svg>)svg";
        target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    }
    ~ArtFolder() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        fs::remove_all(dir);
    }
    // The texture's pixel at (x, y) (colour and alpha), copied 1:1 onto a cleared target.
    Uint32 pixel(SDL_Texture* tex, int x, int y) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        const SDL_Rect from{x, y, 1, 1}, to{0, 0, 1, 1};
        SDL_RenderCopy(renderer, tex, &from, &to);
        SDL_RenderFlush(renderer);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return static_cast<const Uint32*>(target->pixels)[0];
    }
    Uint32 shown(int x, int y) const {
        return static_cast<const Uint32*>(target->pixels)[y * (target->pitch / 4) + x];
    }

    fs::path dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

class TiledArt : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        ASSERT_NE(folder.renderer, nullptr);
    }
    void TearDown() override { eng::Log::setEcho(true); }
    ArtFolder folder;
};

// A tile holds the whole drawing's pixels under it, mirrored or not; the last column is narrower.
TEST_F(TiledArt, ATileIsThePartOfTheWholeUnderIt) {
    using eng::sdl::ArtCache;
    ArtCache art(folder.renderer, folder.dir);
    const ArtCache::Size size{2100, 1100};
    ASSERT_TRUE(ArtCache::tiled(size)); // 9.2 MB whole
    const int lastColumn = ArtCache::tileColumns(size) - 1;
    EXPECT_EQ(ArtCache::tileRect(size, lastColumn, 0).w, 2100 - lastColumn * ArtCache::kTile);
    art.beginFrame();
    SDL_Texture* whole = art.get("ramp", size); // held whole when asked for whole (4096 at most)
    ASSERT_NE(whole, nullptr);
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{5, 3}, std::pair{lastColumn, 8}}) {
        SDL_Texture* tile = art.tile("ramp", size, column, row);
        ASSERT_NE(tile, nullptr);
        const SDL_Rect part = ArtCache::tileRect(size, column, row);
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{part.w - 1, part.h - 1}, std::pair{part.w / 2, 7}})
            EXPECT_EQ(folder.pixel(tile, x, y), folder.pixel(whole, part.x + x, part.y + y))
                << "tile " << column << "," << row << " at " << x << "," << y;
    }
    // Mirrored: the first column shows the right half's blue, the last the left half's red.
    const ArtCache::Size mirrored{2100, 1100, true, false};
    EXPECT_EQ(folder.pixel(art.tile("halves", mirrored, 0, 0), 3, 3) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(folder.pixel(art.tile("halves", mirrored, lastColumn, 0), 3, 3) & 0xffffff, 0xff0000u);
    EXPECT_EQ(folder.pixel(art.tile("halves", size, 0, 0), 3, 3) & 0xffffff, 0xff0000u);
    EXPECT_EQ(art.tile("halves", size, lastColumn + 1, 0), nullptr); // past the edge: nothing
}

// Kept tiles stay through a budget others are let go for, until unkeep().
TEST_F(TiledArt, KeptTilesOutlastTheBudgetUntilLetGo) {
    using eng::sdl::ArtCache;
    const ArtCache::Size size{2100, 1100};
    ArtCache art(folder.renderer, folder.dir, 256 * 1024); // four tiles
    art.beginFrame();
    for (int column = 0; column < 6; ++column)
        art.prepareTile("halves", size, column, 0, true);
    art.prepareTile("halves", size, 0, 1); // not kept
    art.finishPrepared();
    for (int frame = 0; frame < 3; ++frame) // in, then older than the last frame
        art.beginFrame();
    EXPECT_EQ(art.keptCount(), 6u);
    EXPECT_EQ(art.tileCount(), 6u); // the unkept one went for the budget
    const auto made = art.rasterizedOnDraw();
    art.tile("halves", size, 5, 0);
    EXPECT_EQ(art.rasterizedOnDraw(), made); // still there when shown
    art.unkeep();
    for (int frame = 0; frame < 3; ++frame)
        art.beginFrame();
    EXPECT_EQ(art.keptCount(), 0u);
    EXPECT_LE(art.textureBytes(), art.budgetBytes());
}

// Through the renderer: a hidden group with an overlay several screens wide, announced.
class AnnouncedArt : public media_test::RuntimeTest {
protected:
    void SetUp() override {
        ASSERT_NE(folder.renderer, nullptr);
        scene().createObject("camera").addComponent<eng::Camera>(); // 72 pixels a unit at 720
        group = &scene().createObject("dark group", nullptr, false);
        auto& overlay = scene().createObject("overlay", group).addComponent<eng::Sprite>();
        overlay.art = "halves";
        overlay.size = {60.f, 20.f}; // 4320 x 1440: tiled
        overlay.flipX = true;        // blue on the left of the view
        renderer = std::make_unique<eng::sdl::Renderer>(folder.renderer, folder.dir);
    }
    void draw() {
        rt.frame(1.f / 60.f);
        renderer->draw(rt, view, false);
        SDL_RenderFlush(folder.renderer);
    }
    ArtFolder folder;
    eng::SceneObject* group = nullptr;
    std::unique_ptr<eng::sdl::Renderer> renderer;
    const SDL_Rect view{0, 0, 1280, 720};
};

TEST_F(AnnouncedArt, ShowsFromMemoryAndIsLetGoWhenHiddenAgain) {
    draw(); // the scene's start prepares nothing of it: too big, and not shown
    renderer->art().finishPrepared();
    draw();
    EXPECT_EQ(renderer->art().tileCount(), 0u);

    rt.render.prepareArtAhead(group->handle());
    draw();
    renderer->art().finishPrepared();
    draw();
    const std::size_t tiles = renderer->art().tileCount();
    EXPECT_EQ(tiles, 11u * 7u); // the 1280 x 720 view over a 4320 x 1440 drawing centred on it
    EXPECT_EQ(renderer->art().keptCount(), tiles);

    group->setActive(true);
    const auto made = renderer->art().rasterizedOnDraw();
    draw();
    EXPECT_EQ(renderer->art().rasterizedOnDraw(), made) << "the first frame showing it rasterized";
    EXPECT_EQ(renderer->art().tileCount(), tiles);
    // Drawn pixel for pixel and mirrored: the view's middle is where blue meets red.
    EXPECT_EQ(folder.shown(630, 360) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(folder.shown(650, 360) & 0xffffff, 0xff0000u);

    group->setActive(false);
    draw();
    EXPECT_EQ(renderer->art().keptCount(), 0u); // over: it ages out as any other art
}

// Shown without being announced, the same frame has to make every tile in view itself.
TEST_F(AnnouncedArt, UnannouncedItsFirstFrameRasterizesTheTilesInView) {
    draw();
    renderer->art().finishPrepared();
    draw();
    group->setActive(true);
    const auto made = renderer->art().rasterizedOnDraw();
    draw();
    EXPECT_EQ(renderer->art().rasterizedOnDraw() - made, 11u * 7u);
}

} // namespace
