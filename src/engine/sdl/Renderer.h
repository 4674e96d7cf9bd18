// Draws the engine's draw list into the letterboxed game view: world sprites through the
// orthographic camera by sorting layer and order, particles and lights, then the UI canvas
// (images with fill amounts, texts, buttons), then overlays such as the console. A sprite whose
// art id (or a UI image whose art id) has a puppet definition is drawn part by part in the pose
// its animation asks for.
#pragma once

#include "engine/DrawList.h"
#include "engine/Puppet.h"
#include "engine/RenderSettings.h"
#include "engine/sdl/ArtCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace eng {
class Runtime;
}

namespace eng::sdl {

class Renderer final {
public:
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& artDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The game view inside an output of the given pixel size, at a fixed 16:9 aspect.
    static SDL_Rect viewport(int outputWidth, int outputHeight);

    // Draws the frame; false when it drew nothing because a new scene's pictures are still being
    // rasterized (the window keeps showing the last picture: do not present). hold false draws
    // whatever is ready.
    bool draw(Runtime& runtime, const SDL_Rect& view, bool hold = true);
    // How long a new scene may keep the last picture on screen while its art is made ready.
    static constexpr double kMaxHoldSeconds = 1.5;
    void drawConsole(const SDL_Rect& view, const std::vector<std::string>& lines, const std::string& input);

    void text(const std::string& s, int size, SDL_Color color, int x, int y, int align = 0);

private:
    // False when the art id has no puppet (the caller draws it flat).
    bool drawPuppet(Runtime& runtime, const DrawItem& item, const SDL_Rect& view);
    void drawTextured(const DrawItem& item, const SDL_Rect& view, const Rect& screen, const Rect& uv,
                      float angle, Vec2 pivot, bool settles = true);
    // True while the object's drawn size changes from frame to frame (a zoom, a pulse): its art
    // then comes in rounded-up steps rather than a new exact size every frame.
    bool resizing(const DrawItem& item);
    // Queue drawings for the art loader at the size they would be drawn at now: what this frame
    // shows (returning the job that finishes it), then what the scene holds hidden or off screen,
    // small first, within half the cache's budget.
    std::uint64_t prepareShown(const SDL_Rect& view);
    void prepareHidden(Runtime& runtime, Vec2 screen);
    // allowance: what may still be prepared ahead, in bytes (nullptr: what is shown, no limit).
    // at: where it would be drawn on screen, for a tiled drawing (only its tiles in view are
    // prepared; without at, none). keep: not let go for the budget before it is drawn.
    void prepareArt(std::string_view art, float w, float h, bool flipX, bool flipY, std::size_t* allowance,
                    bool urgent = false, const Rect* at = nullptr, const SDL_Rect* view = nullptr,
                    bool keep = false);
    // The art of the objects the game announced (RenderSettings::prepareArtAhead) and of
    // everything under them, where it would be drawn now, kept until they have been shown and
    // are all hidden again (the subway's dark is over).
    void prepareAnnounced(Runtime& runtime, const SDL_Rect& view);
    // A drawing too big to be held whole, drawn tile by tile: only the tiles in view.
    void drawTiles(std::string_view art, ArtCache::Size size, const SDL_FRect& dst, SDL_Color color,
                   const SDL_Rect& view);
    // The tiles of a drawing of that size at that place that reach into the view (columns and rows,
    // first and last); false when none does.
    static bool tilesInView(ArtCache::Size size, SDL_Point at, const SDL_Rect& view, SDL_Rect& tiles);
    // The largest drawing prepared ahead of being shown.
    static constexpr std::size_t kMaxPreparedBytes = std::size_t{8} << 20;
    void drawRadial(const DrawItem& item, const SDL_Rect& view);
    void drawText(const DrawItem& item, const SDL_Rect& view);
    void placeholder(const SDL_FRect& dst);
    SDL_Texture* glow();
    TTF_Font* font(int size);
    SDL_Texture* textTexture(const std::string& s, int size, SDL_Color color, int& w, int& h);

    SDL_Renderer* renderer_;
    ArtCache art_;
    unsigned artReleasesSeen_ = 0;
    PuppetLibrary puppets_;
    std::vector<PuppetPlacement> placements_;
    std::map<int, TTF_Font*> fonts_;
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };
    std::map<std::tuple<std::string, int, Uint32>, CachedText> texts_;
    bool ttfReady_ = false;
    SDL_Texture* glow_ = nullptr;
    DrawList list_;
    // Each object's drawn size in the frame it was last seen, by its slot in the scene.
    struct Seen {
        std::uint32_t generation = 0;
        std::uint64_t frame = 0;
        float w = 0.f;
        float h = 0.f;
    };
    std::vector<Seen> seen_;
    std::uint64_t frame_ = 0;
    // What the art was last prepared for, and the hold of a scene switch.
    std::string preparedScene_;
    Vec2 preparedScreen_;
    Vec2 lastScreen_;
    std::uint64_t screenSettlesAt_ = 0;
    static constexpr std::uint64_t kFramesToSettle = 30;
    unsigned preparedReleases_ = 0;
    std::uint64_t shownJob_ = 0;
    std::uint64_t holdUntil_ = 0; // SDL_GetTicks64() deadline; 0: no hold
    // The objects whose art is kept, and whether one of them has been shown since.
    std::array<ObjectHandle, RenderSettings::kMaxArtAhead> announced_{};
    std::size_t announcedCount_ = 0;
    bool announcedShown_ = false;
    void letAnnouncedGo();

public:
    ArtCache& art() { return art_; }
    // What the last frame drew and what it left out because it lay outside the view.
    int drawnLastFrame() const { return drawn_; }
    int culledLastFrame() const { return culled_; }

private:
    int drawn_ = 0;
    int culled_ = 0;
};

} // namespace eng::sdl
