/*
 * Turns SVG drawings into SDL textures by id, size and mirroring, whole or in tiles, and holds
 * them to a byte budget. document() loads a drawing; get() and tile() hand out its textures,
 * rasterizing on the spot when they must, while prepare() and prepareTile() queue the work for a
 * loader thread. That thread only makes pixels: they wait in done_ until beginFrame(), due once a
 * frame, uploads them. loaderMutex_ guards jobs_, urgentJobs_, done_ and the loader's flags while
 * it runs; docs_, textures_ and coming_ have no lock and belong to the drawing thread.
 */
#include "engine/sdl/ArtCache.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace eng::sdl {

// One entry per id asked for, found or not: a failed load keeps its null handle and is not tried
// again before clear(). Textures are keyed by this object's address, so it has to stay put until
// then.
struct ArtCache::Doc {
    RsvgHandle* handle = nullptr; // nullptr: known to be missing or broken
    double width = 1;
    double height = 1;
    // A handle draws on one thread at a time (the loader's or the renderer's).
    std::mutex drawing;
};

SDL_Rect ArtCache::tileRect(Size size, int column, int row) {
    const int x = column * kTile, y = row * kTile;
    return {x, y, std::min(kTile, size.w - x), std::min(kTile, size.h - y)};
}

ArtCache::Size ArtCache::textureSize(const Key& key) {
    if (key.tile < 0) return key.size;
    const int columns = tileColumns(key.size);
    const SDL_Rect r = tileRect(key.size, key.tile % columns, key.tile / columns);
    return Size{r.w, r.h};
}

// Rounds a side up to a grid that coarsens as it grows, so a size that changes a little each frame
// keeps finding the same texture. For 100 the step doubles to 16, the first with 16 * 8 >= 100,
// and the result is 112. Sides up to 8 stay as they are, and the result never passes 4096.
int ArtCache::step(int v) {
    v = std::clamp(v, 1, 4096);
    int step = 1;
    while (step * 8 < v)
        step *= 2;
    return (v + step - 1) / step * step;
}

namespace {

// An id becomes part of a file name, so characters that could form a path, such as a dot or slash,
// are refused. The cast matters because std::isalnum is undefined for negative char values.
bool safeId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

} // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path artDir, std::size_t budgetBytes)
    : renderer_(renderer), dir_(std::move(artDir)), budget_(budgetBytes) {
    const std::filesystem::path file = dir_ / "aliases.json";
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return; // every id is its own drawing
    // A broken alias table costs pictures, not the game: ids fall back to their own files.
    std::vector<std::string> problems;
    JsonReader reader(file.string(), problems);
    if (reader.open(file)) {
        const nlohmann::json& doc = *reader.root();
        if (!doc.is_object())
            reader.fail("", "expected an object of {\"sceneId\": \"drawingId\"}, got " + describeJson(doc));
        for (auto item = doc.begin(); doc.is_object() && item != doc.end(); ++item) {
            if (!item.value().is_string() || !safeId(item.value().get<std::string>())) {
                reader.fail(item.key(), "expected a drawing id, got " + describeJson(item.value()));
                continue;
            }
            aliases_.emplace(item.key(), item.value().get<std::string>());
        }
    }
    for (const std::string& problem : problems)
        Log::warning(problem + "; that alias is ignored");
}

ArtCache::~ArtCache() {
    stopLoader();
    clear();
}

void ArtCache::stopLoader() {
    {
        std::lock_guard lock(loaderMutex_);
        loaderStop_ = true;
        jobs_.clear();
        urgentJobs_ = 0;
    }
    loaderWake_.notify_all();
    if (loader_.joinable()) loader_.join();
    // Lowered again after the join, so the next queue() can start a fresh loader.
    loaderStop_ = false;
}

void ArtCache::clear() {
    // Nothing the loader holds may outlive the documents it draws from.
    stopLoader();
    // The join lets a raster in progress finish and leave its result in done_, so this comes after
    // it. Keys here and in coming_ point at the documents deleted below.
    done_.clear();
    coming_.clear();
    for (auto& [key, entry] : textures_)
        SDL_DestroyTexture(entry.texture);
    textures_.clear();
    bytes_ = 0;
    for (auto& [id, doc] : docs_) {
        if (doc->handle) g_object_unref(doc->handle);
        delete doc;
    }
    docs_.clear();
}

void ArtCache::releaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // In frame 10 a texture last used in frame 8 is released and one used in 9 stays. Textures
        // not drawn yet, such as those prepared ahead, stay too.
        if (!it->second.drawn || it->second.lastUsed + 1 >= frame_) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        it = textures_.erase(it);
    }
}

ArtCache::Doc* ArtCache::document(std::string_view id) {
    auto it = docs_.find(id);
    if (it != docs_.end()) return it->second;
    auto* doc = new Doc;
    // Stored before the checks, so each early return below leaves a remembered entry with a null
    // handle, and callers test the handle rather than the pointer.
    docs_.emplace(std::string(id), doc);
    if (!safeId(id)) {
        Log::warnOnce("art:" + std::string(id), "art id \"" + std::string(id) + "\" is not a valid name");
        return doc;
    }
    auto alias = aliases_.find(id);
    const std::string drawing = alias != aliases_.end() ? alias->second : std::string(id);
    if (!safeId(drawing)) return doc;
    const std::filesystem::path file = dir_ / (drawing + ".svg");
    GError* error = nullptr;
    doc->handle = rsvg_handle_new_from_file(file.string().c_str(), &error);
    if (!doc->handle) {
        Log::warnOnce("art:" + std::string(id), "no art for \"" + std::string(id) + "\" (" + file.string() +
                                                    ": " + (error ? error->message : "unreadable") +
                                                    "); drawing a placeholder");
        if (error) g_error_free(error);
        return doc;
    }
    gdouble w = 0, h = 0;
    // A drawing without a usable size of its own is measured by the logical extent of its
    // contents; if that fails too it stays 1 by 1, giving an aspect of 1.
    if (rsvg_handle_get_intrinsic_size_in_pixels(doc->handle, &w, &h) && w > 0 && h > 0) {
        doc->width = w;
        doc->height = h;
    } else {
        RsvgRectangle ink{}, logical{};
        if (rsvg_handle_get_geometry_for_element(doc->handle, nullptr, &ink, &logical, nullptr) &&
            logical.width > 0 && logical.height > 0) {
            doc->width = logical.width;
            doc->height = logical.height;
        }
    }
    return doc;
}

// The view returned points into aliases_ or at the caller's own characters, so it lasts no longer
// than those.
std::string_view ArtCache::resolve(std::string_view id) const {
    auto alias = aliases_.find(id);
    return alias != aliases_.end() ? std::string_view(alias->second) : id;
}

bool ArtCache::exists(std::string_view id) {
    return document(id)->handle != nullptr;
}

float ArtCache::aspect(std::string_view id) {
    Doc* d = document(id);
    return d->handle ? static_cast<float>(d->width / d->height) : 1.f;
}

// Runs on the loader thread as well as the drawing one, so it works on nothing but doc, whose
// handle it locks, and locals. The pixels come back tightly packed, w to a row, as ARGB with
// straight alpha.
std::vector<Uint32> ArtCache::rasterize(Doc& doc, Size size, int tile) {
    // A tile is the part of the whole drawing under it, mirrored as the whole would be.
    SDL_Rect part{0, 0, size.w, size.h};
    if (tile >= 0) {
        const int columns = tileColumns(size);
        part = tileRect(size, tile % columns, tile / columns);
    }
    const int w = part.w, h = part.h;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    if (tile >= 0) {
        // Moves the tile's corner to the origin. The transform set last applies first, so a point
        // is mirrored across the whole drawing and then shifted: in a drawing 1000 wide, x 100
        // becomes 900, which lands at 100 in a tile starting at 800.
        cairo_translate(cr, -part.x, -part.y);
        if (size.flipX) {
            cairo_translate(cr, size.w, 0);
            cairo_scale(cr, -1, 1);
        }
        if (size.flipY) {
            cairo_translate(cr, 0, size.h);
            cairo_scale(cr, 1, -1);
        }
        size.flipX = size.flipY = false; // mirrored by cairo already
    }
    {
        std::lock_guard lock(doc.drawing);
        RsvgRectangle viewport{0, 0, static_cast<double>(size.w), static_cast<double>(size.h)};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(doc.handle, cr, &viewport, &error) && error) g_error_free(error);
    }
    cairo_destroy(cr);
    // Cairo may hold drawing back, so it is flushed before its memory is read directly.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied alpha; SDL blends straight alpha. A mirrored drawing is mirrored
    // here, once, so it is copied like any other.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(data + y * stride);
        Uint32* out = pixels.data() + static_cast<std::size_t>(size.flipY ? h - 1 - y : y) * w;
        for (int x = 0; x < w; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            Uint32 r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Divides the alpha back out: red 64 at alpha 128 becomes 64 * 255 / 128 = 127. At 255
            // nothing would change, and at 0 there is no colour to recover.
            if (a > 0 && a < 255) {
                r = std::min<Uint32>(255, r * 255 / a);
                g = std::min<Uint32>(255, g * 255 / a);
                b = std::min<Uint32>(255, b * 255 / a);
            }
            out[size.flipX ? w - 1 - x : x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_destroy(surface);
    return pixels;
}

// Needs a key that is not in textures_ yet, as get(), tile() and beginFrame() each check: an entry
// replaced here would leave its texture undestroyed and its bytes still counted.
SDL_Texture* ArtCache::upload(const Key& key, const std::vector<Uint32>& pixels) {
    const Size own = textureSize(key);
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, own.w, own.h);
    if (tex) {
        SDL_UpdateTexture(tex, nullptr, pixels.data(), own.w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    const std::size_t bytes = static_cast<std::size_t>(own.w) * static_cast<std::size_t>(own.h) * 4;
    textures_[key] = Entry{tex, bytes, frame_};
    bytes_ += bytes;
    return tex;
}

SDL_Texture* ArtCache::get(std::string_view id, Size size, bool exact) {
    Doc* doc = document(id);
    if (!doc->handle) return nullptr;
    size.w = exact ? std::clamp(size.w, 1, 4096) : step(size.w);
    size.h = exact ? std::clamp(size.h, 1, 4096) : step(size.h);
    const Key key{doc, size};
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        it->second.drawn = true;
        return it->second.texture;
    }
    // On its way from the loader: another size of it stands in for a frame or two.
    if (coming_.count(key))
        if (SDL_Texture* other = standIn(key)) {
            // Wanted now: the loader takes it next.
            std::lock_guard lock(loaderMutex_);
            auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) {
                return j.doc == key.doc && j.size == key.size && j.tile < 0;
            });
            // A job already among the urgent ones is left in place; one not in jobs_ is in the
            // loader's hands or done.
            if (job != jobs_.end() && job - jobs_.begin() >= static_cast<long>(urgentJobs_)) {
                const Job wanted = *job;
                jobs_.erase(job);
                jobs_.push_front(wanted);
                ++urgentJobs_;
            }
            return other;
        }
    // Reached when the drawing is not on its way, or when it is but no other size can stand in;
    // beginFrame() then drops the loader's copy.
    ++rasterizedOnDraw_;
    SDL_Texture* tex = upload(key, rasterize(*doc, size));
    textures_[key].drawn = true;
    return tex;
}

SDL_Texture* ArtCache::tile(std::string_view id, Size size, int column, int row) {
    Doc* doc = document(id);
    if (!doc->handle) return nullptr;
    size.w = std::clamp(size.w, 1, kMaxTiledSide);
    size.h = std::clamp(size.h, 1, kMaxTiledSide);
    const int columns = tileColumns(size);
    if (column < 0 || row < 0 || column >= columns || row >= tileRows(size)) return nullptr;
    // Tiles are numbered row by row: with 4 columns, column 3 of row 2 is 2 * 4 + 3 = 11, and
    // textureSize() gets back 11 % 4 = 3 and 11 / 4 = 2.
    const Key key{doc, size, row * columns + column};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        // A tile is small: one that is not in yet is made now (the loader's copy, if it is on its
        // way, is dropped when it comes).
        ++rasterizedOnDraw_;
        upload(key, rasterize(*doc, size, key.tile));
        it = textures_.find(key);
    }
    it->second.lastUsed = frame_;
    it->second.drawn = true;
    return it->second.texture;
}

std::uint64_t ArtCache::prepareTile(std::string_view id, Size size, int column, int row, bool keep) {
    Doc* doc = document(id);
    if (!doc->handle) return 0;
    size.w = std::clamp(size.w, 1, kMaxTiledSide);
    size.h = std::clamp(size.h, 1, kMaxTiledSide);
    const int columns = tileColumns(size);
    if (column < 0 || row < 0 || column >= columns || row >= tileRows(size)) return 0;
    return queue(Key{doc, size, row * columns + column}, false, keep);
}

// Jobs still coming are cleared as well, or they would be marked kept when beginFrame() uploads
// them.
void ArtCache::unkeep() {
    for (auto& [key, entry] : textures_)
        entry.kept = false;
    for (auto& [key, coming] : coming_)
        coming.keep = false;
}

std::size_t ArtCache::tileCount() const {
    return static_cast<std::size_t>(
        std::count_if(textures_.begin(), textures_.end(), [](const auto& t) { return t.first.tile >= 0; }));
}

std::size_t ArtCache::keptCount() const {
    return static_cast<std::size_t>(
        std::count_if(textures_.begin(), textures_.end(), [](const auto& t) { return t.second.kept; }));
}

// Picks the texture of the same drawing and mirroring whose area is nearest: for 100 x 100, one of
// 90 x 90 (off by 1900) beats 128 x 128 (off by 6384). The scan relies on Key sorting by doc
// first, so one drawing's entries sit together.
SDL_Texture* ArtCache::standIn(const Key& key) {
    const long want = static_cast<long>(key.size.w) * key.size.h;
    auto best = textures_.end();
    long bestGap = 0;
    for (auto it = textures_.lower_bound(Key{key.doc, Size{0, 0}});
         it != textures_.end() && it->first.doc == key.doc; ++it) {
        if (it->first.tile >= 0) continue; // a tile is a part, never the whole
        // A mirrored stand-in would show the wrong way round.
        if (it->first.size.flipX != key.size.flipX || it->first.size.flipY != key.size.flipY) continue;
        const long gap = std::labs(static_cast<long>(it->first.size.w) * it->first.size.h - want);
        if (best == textures_.end() || gap < bestGap) {
            best = it;
            bestGap = gap;
        }
    }
    if (best == textures_.end()) return nullptr;
    best->second.lastUsed = frame_;
    return best->second.texture;
}

// The size is not rounded by step(): a drawing prepared at 100 x 100 is found by get() with exact
// set, while a plain get() looks for 112 x 112. Returns a job number for preparedThrough(), or 0
// when there is nothing to wait for.
std::uint64_t ArtCache::prepare(std::string_view id, Size size, bool urgent, bool keep) {
    Doc* doc = document(id);
    if (!doc->handle) return 0;
    size.w = std::clamp(size.w, 1, 4096);
    size.h = std::clamp(size.h, 1, 4096);
    return queue(Key{doc, size}, urgent, keep);
}

std::uint64_t ArtCache::queue(const Key& key, bool urgent, bool keep) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_; // wanted again soon: not the first to go
        if (keep) it->second.kept = true;
        return 0;
    }
    if (auto it = coming_.find(key); it != coming_.end()) {
        it->second.keep = it->second.keep || keep;
        if (urgent) {
            std::lock_guard lock(loaderMutex_);
            auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                    [&](const Job& j) { return j.number == it->second.number; });
            if (job != jobs_.end() && job - jobs_.begin() >= static_cast<long>(urgentJobs_)) {
                const Job wanted = *job;
                jobs_.erase(job);
                // Goes behind the jobs that are already urgent, unlike get(), which puts the one
                // it needs first.
                jobs_.insert(jobs_.begin() + static_cast<long>(urgentJobs_), wanted);
                ++urgentJobs_;
            }
        }
        return it->second.number;
    }
    const std::uint64_t number = ++jobsQueued_;
    const Size own = textureSize(key);
    preparedBytes_ += static_cast<std::size_t>(own.w) * static_cast<std::size_t>(own.h) * 4;
    coming_.emplace(key, Coming{number, keep});
    {
        std::lock_guard lock(loaderMutex_);
        const Job job{const_cast<Doc*>(key.doc), key.size, key.tile, number};
        // Urgent jobs keep their order among themselves, ahead of the rest.
        if (urgent)
            jobs_.insert(jobs_.begin() + static_cast<long>(urgentJobs_++), job);
        else
            jobs_.push_back(job);
        if (!loader_.joinable()) loader_ = std::thread([this] { loaderLoop(); });
    }
    loaderWake_.notify_one();
    return number;
}

void ArtCache::loaderLoop() {
    std::unique_lock lock(loaderMutex_);
    for (;;) {
        loaderWake_.wait(lock, [this] { return loaderStop_ || !jobs_.empty(); });
        if (loaderStop_) break;
        const Job job = jobs_.front();
        jobs_.pop_front();
        if (urgentJobs_ > 0) --urgentJobs_;
        // Covers the time between leaving jobs_ and reaching done_; without it finishPrepared()
        // could return while a drawing is still being made.
        loaderBusy_ = true;
        lock.unlock();
        std::vector<Uint32> pixels = rasterize(*job.doc, job.size, job.tile);
        lock.lock();
        loaderBusy_ = false;
        done_.push_back(Done{Key{job.doc, job.size, job.tile}, std::move(pixels), job.number});
        if (jobs_.empty()) loaderIdle_.notify_all();
    }
    loaderBusy_ = false;
    loaderIdle_.notify_all();
}

// Reaches only jobs not yet begun. One being drawn, or already in done_, keeps its place in
// coming_ and is still taken in by beginFrame().
void ArtCache::cancelPrepared() {
    std::lock_guard lock(loaderMutex_);
    for (const Job& job : jobs_)
        coming_.erase(Key{job.doc, job.size, job.tile});
    jobs_.clear();
    urgentJobs_ = 0;
}

// An entry leaves coming_ when beginFrame() takes it in or cancelPrepared() drops it, so frames
// have to go on for this to turn true.
bool ArtCache::preparedThrough(std::uint64_t job) const {
    // Jobs may finish out of order (one wanted now jumps the queue): none up to job is left.
    return std::none_of(coming_.begin(), coming_.end(),
                        [job](const auto& c) { return c.second.number <= job; });
}

// Waits for pixels only: the textures appear with the next beginFrame().
void ArtCache::finishPrepared() {
    std::unique_lock lock(loaderMutex_);
    loaderIdle_.wait(lock, [this] { return loaderStop_ || (jobs_.empty() && !loaderBusy_); });
}

void ArtCache::beginFrame() {
    // Counted up before the uploads, so they carry the new frame number and the eviction at the
    // end spares them.
    ++frame_;
    std::vector<Done> finished;
    {
        std::lock_guard lock(loaderMutex_);
        finished.swap(done_);
    }
    for (const Done& d : finished) {
        auto coming = coming_.find(d.key);
        const bool keep = coming != coming_.end() && coming->second.keep;
        if (coming != coming_.end()) coming_.erase(coming);
        if (!textures_.count(d.key)) {
            upload(d.key, d.pixels);
            textures_[d.key].kept = keep;
        }
    }
    evictOverBudget();
}

void ArtCache::evictOverBudget() {
    if (bytes_ <= budget_) return;
    // Oldest first; what the last frame drew stays (it is likely drawn again now).
    std::vector<std::map<Key, Entry>::iterator> order;
    order.reserve(textures_.size());
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        order.push_back(it);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (const auto& it : order) {
        // In frame 20 this stops at the first texture last used in 19 or later, as those after it
        // in the order are at least as recent. The cache can therefore stay over budget while what
        // is left is in use or kept.
        if (bytes_ <= budget_ || it->second.lastUsed + 1 >= frame_) break;
        if (it->second.kept) continue; // announced and not shown yet
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        textures_.erase(it);
    }
}

} // namespace eng::sdl
