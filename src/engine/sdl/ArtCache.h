// The game's art: SVG files in assets/art, rasterized with librsvg at exactly the size they are
// drawn (mirrored already when they are drawn mirrored), so the renderer copies them pixel for
// pixel. A drawing whose size keeps changing (a pulsing button, a zoom) asks for a rounded-up
// step instead, shared by nearby sizes, and gets its exact size once it settles. The textures
// are bounded by a byte budget: past it, the least recently drawn go. Drawings can be prepared
// ahead on a loader thread (what a screen about to open will show), so the frame that first
// shows them only uploads pixels. A huge drawing (an overlay several screens wide) is cut into
// square tiles at its exact size, and only the tiles in view are rasterized, drawn and kept. A
// missing drawing is reported once and the caller draws a placeholder.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng::sdl {

class ArtCache final {
public:
    // What the textures may hold at most by default (a 1280 x 720 screen is 3.7 MB of pixels).
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{48} << 20;

    // Reads artDir/aliases.json when present: {"sceneName": "drawing", ...}, so several scene
    // objects can share one drawing.
    ArtCache(SDL_Renderer* renderer, std::filesystem::path artDir,
             std::size_t budgetBytes = kDefaultBudgetBytes);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    struct Size {
        int w = 1;
        int h = 1;
        bool flipX = false;
        bool flipY = false;
        auto operator<=>(const Size&) const = default;
    };

    // The drawing at exactly that size (clamped to 1..4096), or nullptr when there is no such
    // art id. With exact false the size is rounded up to its step first (see step()).
    SDL_Texture* get(std::string_view id, Size size, bool exact = true);
    SDL_Texture* get(std::string_view id, int w, int h) { return get(id, Size{w, h}); }
    // Queues the drawing at that exact size for the loader thread; a later get() finds it ready.
    // Until then get() draws another size of the same drawing, scaled, when it holds one. Returns
    // the job's number (0: nothing to do). An urgent job (what a frame shows) goes before the
    // others waiting.
    // With keep, the texture is not let go for the budget until unkeep() (art the game announced
    // is about to show, kept while it may show).
    std::uint64_t prepare(std::string_view id, Size size, bool urgent = false, bool keep = false);
    // The number of the last job queued.
    std::uint64_t lastJob() const { return jobsQueued_; }
    // True once every job up to that number is done and taken in by beginFrame().
    bool preparedThrough(std::uint64_t job) const;
    // Once a frame, before drawing: takes in what the loader finished and lets the least recently
    // drawn textures go while the cache holds more than its budget.
    void beginFrame();
    // Drops the jobs the loader has not started (sizes no longer wanted).
    void cancelPrepared();
    // Waits until the loader has nothing left to do (tests and benchmarks).
    void finishPrepared();

    bool exists(std::string_view id);
    // Natural aspect (width / height) of the drawing; 1 when unknown.
    float aspect(std::string_view id);
    void clear();
    // Lets go of every texture drawn before but not by the last frame (pictures that are gone for
    // good); what was prepared and is still to be shown stays.
    void releaseUnused();
    // The drawing an id names through aliases.json (the id itself when it has no alias).
    std::string_view resolve(std::string_view id) const;

    std::size_t textureBytes() const { return bytes_; }
    std::size_t textureCount() const { return textures_.size(); }
    std::size_t budgetBytes() const { return budget_; }
    std::uint64_t rasterizedOnDraw() const { return rasterizedOnDraw_; }
    std::size_t preparedBytes() const { return preparedBytes_; }

    // Drawings bigger than this at their drawn size are made and drawn as tiles of kTile pixels
    // square (the last column and row narrower), never whole.
    static constexpr std::size_t kTiledAboveBytes = std::size_t{8} << 20;
    static constexpr int kTile = 128;
    // The largest drawn size a tiled drawing is made at (either side).
    static constexpr int kMaxTiledSide = 32768;
    static bool tiled(Size size) {
        return static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h) * 4 > kTiledAboveBytes;
    }
    static int tileColumns(Size size) { return (size.w + kTile - 1) / kTile; }
    static int tileRows(Size size) { return (size.h + kTile - 1) / kTile; }
    // The pixels of the whole drawing a tile covers.
    static SDL_Rect tileRect(Size size, int column, int row);
    // The tile of the drawing at that (exact) size: rasterized now if it is neither held nor
    // ready; nullptr when there is no such art id.
    SDL_Texture* tile(std::string_view id, Size size, int column, int row);
    // Queues a tile for the loader, as prepare() does.
    std::uint64_t prepareTile(std::string_view id, Size size, int column, int row, bool keep = false);
    // Textures prepared with keep are not let go for the budget until this is called (they then
    // age out as any other).
    void unkeep();
    // How many textures are held as tiles, and how many of all textures are kept undrawn.
    std::size_t tileCount() const;
    std::size_t keptCount() const;

    // A few steps per octave, rounded up: 1..8 by ones, then 9..16 by twos, and so on.
    static int step(int v);

private:
    struct Doc;
    struct Key {
        const Doc* doc;
        Size size;
        int tile = -1; // row * columns + column of a tiled drawing; -1: the whole drawing
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        bool drawn = false; // asked for by a frame, not only prepared
        bool kept = false;  // prepared for a picture the game announced: stays until unkeep()
    };
    struct Job {
        Doc* doc;
        Size size;
        int tile;
        std::uint64_t number;
    };
    struct Done {
        Key key;
        std::vector<Uint32> pixels;
        std::uint64_t number;
    };

    Doc* document(std::string_view id);
    std::uint64_t queue(const Key& key, bool urgent, bool keep);
    // The texture's own pixel size.
    static Size textureSize(const Key& key);
    // Straight-alpha ARGB pixels of the drawing at that size (the doc's lock is taken inside).
    static std::vector<Uint32> rasterize(Doc& doc, Size size, int tile = -1);
    SDL_Texture* upload(const Key& key, const std::vector<Uint32>& pixels);
    // Another size of the same drawing, the closest in area, or nullptr.
    SDL_Texture* standIn(const Key& key);
    void evictOverBudget();
    void loaderLoop();
    void stopLoader();

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::size_t budget_;
    std::map<std::string, Doc*, std::less<>> docs_;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::map<Key, Entry> textures_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterizedOnDraw_ = 0;
    struct Coming {
        std::uint64_t number; // the job's
        bool keep;            // kept once it is in
    };
    std::map<Key, Coming> coming_; // queued for the loader
    std::uint64_t jobsQueued_ = 0;
    std::size_t preparedBytes_ = 0;

    // The loader thread: jobs in, pixels out; started on the first prepare().
    std::mutex loaderMutex_;
    std::condition_variable loaderWake_;
    std::condition_variable loaderIdle_;
    std::deque<Job> jobs_;
    std::size_t urgentJobs_ = 0; // how many at the front of jobs_ are urgent
    std::vector<Done> done_;
    bool loaderBusy_ = false;
    bool loaderStop_ = false;
    std::thread loader_;
};

} // namespace eng::sdl
