/*
 * Paints a frame's draw list with SDL. Each draw() builds the list from the scene, queues art for
 * the cache's loader, may keep the previous picture up while that art is made, and then paints
 * background, world, darkness, lights and UI in that order. Sprites and images are first tried as
 * puppets, built from textured quads, and otherwise drawn as flat, tiled or radially filled
 * pictures. The preparing code must round sizes and choose mirroring as the drawing code does,
 * because the cache finds textures by exact size. The frame counter advances before drawing, since
 * the resize check relies on it.
 */
#include "engine/sdl/Renderer.h"

#include "engine/DrawList.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/StateAnimator.h"
#include "engine/UiLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace eng::sdl {
namespace {

constexpr int kAspectW = 16;
constexpr int kAspectH = 9;
// Reaching this count empties the whole text cache; see textTexture.
constexpr std::size_t kMaxCachedTexts = 768;

// Tried in order; the first file that opens is used.
const std::array<const char*, 3> kFontPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& artDir)
    : renderer_(renderer), art_(renderer, artDir), puppets_(artDir / "puppets", "assets/art/puppets") {
    // A failed start is only logged: font() then yields null and texts are skipped, while the rest
    // still draws.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::warning(std::string("no text rendering: ") + TTF_GetError());
}

Renderer::~Renderer() {
    if (glow_) SDL_DestroyTexture(glow_);
    for (auto& [key, t] : texts_)
        SDL_DestroyTexture(t.texture);
    // A size whose font could not be opened is stored as null, hence the test. Fonts are closed
    // before TTF_Quit, while the library is still running.
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

// The largest 16:9 rectangle that fits, centred. An output of 1920 x 1200 gives 1920 x 1080 at y =
// 60. For 2560 x 1080 the full width would need 1440 rows, so the height decides: 1920 x 1080 at x
// = 320.
SDL_Rect Renderer::viewport(int outputWidth, int outputHeight) {
    int w = outputWidth;
    int h = outputWidth * kAspectH / kAspectW;
    if (h > outputHeight) {
        h = outputHeight;
        w = outputHeight * kAspectW / kAspectH;
    }
    return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

TTF_Font* Renderer::font(int size) {
    // Clamped before the lookup, so out-of-range sizes share the entry of the nearest allowed one.
    size = std::clamp(size, 4, 256);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (ttfReady_)
        for (const char* path : kFontPaths)
            if ((f = TTF_OpenFont(path, size))) break;
    if (!f && ttfReady_) Log::warnOnce("font", "DejaVu Sans is not installed; texts are not drawn");
    // Null is stored as well, so a size that failed to open does not search the disk again on each
    // text.
    fonts_[size] = f;
    return f;
}

// Looks the text up by content, size and colour, and renders it on a miss. The cache owns the
// texture, and a later call may destroy it when the cache is full, so draw it before asking for
// another. With no font or an empty text the result is null, and w and h are left as they were.
SDL_Texture* Renderer::textTexture(const std::string& s, int size, SDL_Color color, int& w, int& h) {
    const Uint32 packed =
        (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a;
    auto key = std::make_tuple(s, size, packed);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = font(size);
    if (!f || s.empty()) return nullptr;
    // No order of use is kept for texts, so all of them go at once and those still shown are
    // rendered again as they are asked for.
    if (texts_.size() >= kMaxCachedTexts) {
        for (auto& [k, t] : texts_)
            SDL_DestroyTexture(t.texture);
        texts_.clear();
    }
    // A text with line breaks is laid out line under line, each line centred.
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    SDL_Surface* surface = nullptr;
    if (s.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        // A wrap width of 0 breaks lines at the line breaks only.
        surface = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), opaque, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, s.c_str(), opaque);
    }
    if (!surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    CachedText c{tex, surface->w, surface->h};
    SDL_FreeSurface(surface);
    // The glyphs were rendered opaque, so the colour's alpha is applied here, and only once.
    if (tex) SDL_SetTextureAlphaMod(tex, color.a);
    // A null texture is cached too, so a failed one is not tried again until the cache is emptied.
    texts_.emplace(std::move(key), c);
    w = c.w;
    h = c.h;
    return tex;
}

// x is the left edge for align 0, the middle for 1 and the right edge for any other value; y is
// the top.
void Renderer::text(const std::string& s, int size, SDL_Color color, int x, int y, int align) {
    int w = 0, h = 0;
    SDL_Texture* tex = textTexture(s, size, color, w, h);
    if (!tex) return;
    SDL_Rect dst{align == 0 ? x : align == 1 ? x - w / 2 : x - w, y, w, h};
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
}

namespace {

SDL_Color toSdl(const Color& c) {
    // Clamps first, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Item rectangles are relative to the view, while SDL draws in output coordinates.
SDL_FRect offset(const Rect& r, const SDL_Rect& view) {
    return {r.x + static_cast<float>(view.x), r.y + static_cast<float>(view.y), r.w, r.h};
}

} // namespace

// Makes a white 64 x 64 spot once and reuses it for each light, tinted by colour and alpha mods.
// Alpha falls off as the square of the distance left to the rim: halfway out it is 0.25 * 255,
// stored as 63, and beyond the circle it is 0. If the texture can't be made, the next call tries
// again.
SDL_Texture* Renderer::glow() {
    if (glow_) return glow_;
    constexpr int n = 64;
    std::vector<Uint32> px(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1..1 on both axes, so the spot is symmetric about the
            // texture's middle.
            const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const auto a =
                static_cast<Uint32>(std::clamp(1.f - d, 0.f, 1.f) * std::clamp(1.f - d, 0.f, 1.f) * 255.f);
            px[y * n + x] = (a << 24) | 0xffffffu;
        }
    glow_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
    if (glow_) {
        SDL_UpdateTexture(glow_, nullptr, px.data(), n * 4);
        // Additive, so overlapping lights brighten each other and the fully transparent corners
        // add nothing.
        SDL_SetTextureBlendMode(glow_, SDL_BLENDMODE_ADD);
    }
    return glow_;
}

// Leaves the draw colour at opaque black, so code that fills afterwards must set its own.
void Renderer::placeholder(const SDL_FRect& dst) {
    // A missing drawing shows as a loud magenta box, so it is noticed and never crashes.
    SDL_SetRenderDrawColor(renderer_, 255, 0, 200, 200);
    SDL_RenderFillRectF(renderer_, &dst);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderDrawRectF(renderer_, &dst);
}

namespace {

// Whether a rectangle, turned by angle degrees about its pivot, reaches into the view.
bool onScreen(const SDL_FRect& dst, float angle, Vec2 pivot, const SDL_Rect& view) {
    float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    if (angle != 0.f) {
        // The turned rectangle's bounds: its farthest corner from the pivot, all round.
        const float cx = dst.x + pivot.x, cy = dst.y + pivot.y;
        const float rx = std::max(pivot.x, dst.w - pivot.x), ry = std::max(pivot.y, dst.h - pivot.y);
        // Uses a circle about the pivot, which holds the rectangle at any angle. A 30 x 40 box
        // turned about its corner reaches 50 each way. An item just outside may pass as visible,
        // but a visible one is not dropped.
        const float reach = std::sqrt(rx * rx + ry * ry);
        x0 = cx - reach;
        x1 = cx + reach;
        y0 = cy - reach;
        y1 = cy + reach;
    }
    // The comparisons are strict: a rectangle that only touches the view's edge does not count.
    return x1 > static_cast<float>(view.x) && x0 < static_cast<float>(view.x + view.w) &&
           y1 > static_cast<float>(view.y) && y0 < static_cast<float>(view.y + view.h);
}

} // namespace

// Tells whether the object's drawn size moved by more than half a pixel since it was last seen,
// this frame or the one before. An object seen for the first time, or again after a gap, counts as
// settled, and so does an item without a valid object. drawTextured, drawPuppet and drawRadial use
// the answer to choose between exact and stepped art.
bool Renderer::resizing(const DrawItem& item) {
    if (!item.object.valid()) return false;
    const std::size_t slot = item.object.index;
    // Indexed by object slot; the 64 spare places avoid growing for each new index.
    if (slot >= seen_.size()) seen_.resize(slot + 64);
    Seen& s = seen_[slot];
    // The generation tells a new object in a reused slot from the old one, whose size must not be
    // compared. Frame 0 is taken as a slot not filled yet.
    const bool known = s.generation == item.object.generation && s.frame + 1 >= frame_ && s.frame != 0;
    const bool changed =
        known && (std::fabs(s.w - item.screen.w) > 0.5f || std::fabs(s.h - item.screen.h) > 0.5f);
    // Only the first call in a frame stores the size, so it stays the reference for later items of
    // the same object in that frame.
    if (s.frame != frame_ || !known) {
        s = Seen{item.object.generation, frame_, item.screen.w, item.screen.h};
    }
    return changed;
}

// Draws the part uv of an item's art into screen, or a plain box when it has no art. Settled
// upright art is copied unscaled, huge art goes to drawTiles, and the rest is scaled or turned
// with filtering. Pass settles as false for things whose size keeps changing.
void Renderer::drawTextured(const DrawItem& item, const SDL_Rect& view, const Rect& screen, const Rect& uv,
                            float angle, Vec2 pivot, bool settles) {
    SDL_FRect dst = offset(screen, view);
    if (dst.w <= 0.f || dst.h <= 0.f) return;
    if (!onScreen(dst, angle, pivot, view)) {
        ++culled_;
        return;
    }
    ++drawn_;
    const SDL_Color c = toSdl(item.color);
    if (item.art.empty()) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // SDL's rectangle fill can't turn, so only an upright box takes this short way.
        if (angle == 0.f) {
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        // A rotated plain box: two triangles.
        const float rad = angle * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        const float cx = dst.x + pivot.x, cy = dst.y + pivot.y;
        // Turns a corner about the pivot. Screen y runs down, so a positive angle turns clockwise,
        // the same way SDL_RenderCopyExF turns textures.
        auto corner = [&](float x, float y) {
            const float rx = x - cx, ry = y - cy;
            return SDL_Vertex{{cx + rx * cs - ry * sn, cy + rx * sn + ry * cs}, c, {0.f, 0.f}};
        };
        SDL_Vertex v[4] = {corner(dst.x, dst.y), corner(dst.x + dst.w, dst.y),
                           corner(dst.x + dst.w, dst.y + dst.h), corner(dst.x, dst.y + dst.h)};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
        return;
    }
    // Rasterize at the item's full size so a partly filled bar keeps its proportions. A settled
    // item gets its exact size, mirrored as drawn, and is copied pixel for pixel; one whose size
    // is changing (or a particle, which grows and fades) gets the step above and is scaled.
    const float fullWf = uv.w > 0.f ? dst.w / uv.w : dst.w, fullHf = uv.h > 0.f ? dst.h / uv.h : dst.h;
    // A bar drawn 50 pixels wide with uv.w = 0.25 asks for art 200 pixels wide, of which src below
    // takes a quarter.
    const int fullW = std::max(1, static_cast<int>(std::lround(fullWf)));
    const int fullH = std::max(1, static_cast<int>(std::lround(fullHf)));
    // settles is tested first, so a particle does not touch the size remembered for its object.
    const bool exact = settles && !resizing(item);
    // Mirroring goes into the texture only when it will be copied unscaled; otherwise SDL mirrors
    // it while drawing.
    const bool bakeFlip = exact && angle == 0.f;
    const ArtCache::Size size{fullW, fullH, bakeFlip && item.flipX, bakeFlip && item.flipY};
    // A huge drawing (the subway's overlays, several screens wide) is held and drawn as tiles,
    // pixel for pixel, and only those in view.
    const bool whole = uv.x == 0.f && uv.y == 0.f && uv.w == 1.f && uv.h == 1.f;
    // Tiles are placed on whole pixels without turning or cutting, so a turned, partly filled or
    // resizing drawing takes the single-texture way whatever its size.
    if (exact && angle == 0.f && whole && ArtCache::tiled(size)) {
        drawTiles(item.art, size, dst, c, view);
        return;
    }
    SDL_Texture* tex = art_.get(item.art, size, exact);
    if (!tex) {
        placeholder(dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // The part of the art that shows; a mirrored texture holds it on the other side.
    float ux = uv.x, uy = uv.y;
    // The left quarter (x 0, width 0.25) lies at 1 - 0 - 0.25 = 0.75 in a mirrored texture.
    if (size.flipX) ux = 1.f - uv.x - uv.w;
    if (size.flipY) uy = 1.f - uv.y - uv.h;
    SDL_Rect src{static_cast<int>(std::lround(ux * tw)), static_cast<int>(std::lround(uy * th)),
                 std::max(1, static_cast<int>(std::lround(uv.w * tw))),
                 std::max(1, static_cast<int>(std::lround(uv.h * th)))};
    // Position and width are rounded separately and can pass the edge together. The right half of
    // a 5-pixel texture rounds to x = 3 and width 3, which is cut to 2.
    src.w = std::min(src.w, tw - src.x);
    src.h = std::min(src.h, th - src.y);
    // The texture is shared by all items with the same art and size and keeps its last tint, so
    // both mods are set before each copy.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // (A stand-in of another size, while the exact one is on its way, is scaled like a zoom.)
    if (exact && angle == 0.f && tw == fullW && th == fullH) {
        // Pixel for pixel: the copy lands on whole pixels at the texture's own size, which the
        // software renderer copies without scaling and which looks the same with either filter.
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        // Takes its size from src, not from dst, so rounding can't bring in a one-pixel scale.
        const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), src.w,
                          src.h};
        SDL_RenderCopy(renderer_, tex, &src, &at);
        return;
    }
    // Turned or scaled: filtered, so edges stay smooth.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // Only the mirroring the texture does not hold already; doing it twice would turn the picture
    // back.
    const SDL_RendererFlip flip =
        static_cast<SDL_RendererFlip>((item.flipX && !size.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                      (item.flipY && !size.flipY ? SDL_FLIP_VERTICAL : 0));
    SDL_FPoint center{pivot.x, pivot.y};
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, &center, flip);
}

// Finds the tiles of a drawing placed at `at` that touch the view. In the result, w and h are the
// last column and row, inclusive, not a size. A drawing 1000 wide at x = -300 in a view 640 wide
// shows its pixels 300 to 939, so columns 2 to 7. False means that nothing shows, and tiles is
// then left unset.
bool Renderer::tilesInView(ArtCache::Size size, SDL_Point at, const SDL_Rect& view, SDL_Rect& tiles) {
    const int x0 = std::max(0, view.x - at.x), y0 = std::max(0, view.y - at.y);
    const int x1 = std::min(size.w, view.x + view.w - at.x), y1 = std::min(size.h, view.y + view.h - at.y);
    if (x0 >= x1 || y0 >= y1) return false;
    // x1 and y1 are one past the last visible pixel. Without the -1, a view that ends exactly on a
    // tile border would fetch one more column or row.
    tiles = {x0 / ArtCache::kTile, y0 / ArtCache::kTile, (x1 - 1) / ArtCache::kTile,
             (y1 - 1) / ArtCache::kTile};
    return true;
}

void Renderer::drawTiles(std::string_view art, ArtCache::Size size, const SDL_FRect& dst, SDL_Color c,
                         const SDL_Rect& view) {
    // prepareArt applies the same limit and the same rounding of the position, so the tiles it
    // queued are the ones asked for here.
    size.w = std::min(size.w, ArtCache::kMaxTiledSide);
    size.h = std::min(size.h, ArtCache::kMaxTiledSide);
    const SDL_Point at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y))};
    SDL_Rect tiles{};
    if (!tilesInView(size, at, view, tiles)) return;
    for (int row = tiles.y; row <= tiles.h; ++row)
        for (int column = tiles.x; column <= tiles.w; ++column) {
            SDL_Texture* tex = art_.tile(art, size, column, row);
            // A null tile means there is no such art, so one box stands for the whole drawing and
            // the other tiles are not tried.
            if (!tex) {
                placeholder(dst);
                return;
            }
            const SDL_Rect part = ArtCache::tileRect(size, column, row);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            // The part comes from tileRect, because the last column and row can be narrower than a
            // full tile.
            const SDL_Rect to{at.x + part.x, at.y + part.y, part.w, part.h};
            SDL_RenderCopy(renderer_, tex, nullptr, &to);
        }
}

namespace {

// Both ends of a sequence are inclusive. If several hold the frame, the first listed wins; null
// means none does.
const TimelineSequence* sequenceAt(const Timeline& timeline, int frame) {
    for (const TimelineSequence& s : timeline.sequences)
        if (frame >= s.first && frame <= s.last) return &s;
    return nullptr;
}

bool containsNoCase(std::string_view text, std::string_view part) {
    // An empty part matches nothing, so a flag with neither a field nor a state text stays off.
    if (part.empty() || part.size() > text.size()) return false;
    // std::tolower is undefined for negative values, which a plain char may hold, hence the cast.
    auto low = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < part.size() && low(text[i + k]) == low(part[k]))
            ++k;
        if (k == part.size()) return true;
    }
    return false;
}

// A flag field may sit on the sprite's own object or on the body it belongs to (a zombie's
// sprite is a child of the object that carries its behaviour).
bool fieldIsSet(const SceneObject* object, std::string_view field) {
    // Looks at the object and at most three parents above it. A field that is present but false
    // does not end the search, so a parent's set field still counts.
    for (int depth = 0; object && depth < 4; object = object->parent(), ++depth)
        for (const auto& component : object->components()) {
            const FieldInfo* f = component->classInfo().findField(field);
            if (!f) continue;
            const Value v = f->get(component.get());
            // Only true booleans and non-zero integers count as set; a field of another type is
            // passed over.
            if ((v.type == Value::Type::Bool && v.b) || (v.type == Value::Type::Int && v.i != 0)) return true;
        }
    return false;
}

} // namespace

// Draws an item as a jointed character when its art names a puppet. False means it is not one and
// the caller must draw it as a flat picture; true means it is dealt with, even if it was culled or
// fully transparent. It chooses what plays, works out the moment within the pose, has the puppet
// place its parts, and draws each as a textured quad.
bool Renderer::drawPuppet(Runtime& runtime, const DrawItem& item, const SDL_Rect& view) {
    const Puppet* puppet = puppets_.find(item.art);
    // The item's own id comes first, so a puppet with that very name wins over the one its alias
    // points to.
    if (!puppet) puppet = puppets_.find(art_.resolve(item.art));
    if (!puppet || puppet->poses.empty()) return false;
    const Rect& r = item.screen;
    if (r.w <= 0.f || r.h <= 0.f || item.color.a <= 0.f) return true;
    if (!onScreen(offset(r, view), item.screenAngle, item.screenPivot, view)) {
        ++culled_;
        return true;
    }
    ++drawn_;
    const bool exact = !resizing(item);

    // What plays: a frame timeline's sequence holding the sprite's frame, else the state
    // animator's state, else nothing (the default pose, timed by the clock).
    const SceneObject* object = runtime.scene().resolve(item.object);
    const Timeline* timeline = nullptr;
    const StateAnimator* states = nullptr;
    if (object) {
        if (const auto* frames = object->getComponent<FrameAnimation>()) timeline = frames->timeline();
        states = object->getComponent<StateAnimator>();
    }
    // A sprite with a frame number but no timeline from a FrameAnimation uses the timeline its
    // puppet names.
    if (!timeline && item.frame >= 0) timeline = runtime.animations.timelines.find(puppet->timeline);
    const TimelineSequence* sequence =
        timeline && item.frame >= 0 ? sequenceAt(*timeline, item.frame) : nullptr;
    std::string_view playing;
    bool stateTimed = false;
    if (sequence) {
        playing = sequence->name;
    } else if (states && !states->currentState().empty()) {
        playing = states->currentState();
        stateTimed = true;
    }

    const Puppet::Choice choice = puppet->choose(playing);
    PuppetMoment moment;
    moment.pose = choice.pose;
    moment.weapon = choice.weapon;
    // A flag without a field is on when the name of what plays contains its state text, ignoring
    // case. Any other flag reads its field from the object or its parents.
    for (const PuppetFlag& flag : puppet->flags) {
        const bool on =
            flag.field.empty() ? containsNoCase(playing, flag.state) : fieldIsSet(object, flag.field);
        if (on) puppet->applyFlag(flag, moment);
    }
    const PuppetPose& pose = puppet->poses[static_cast<std::size_t>(moment.pose)];
    if (sequence) {
        // In a sequence of frames 10 to 14, frame 12 gives 2 / 5 = 0.4 for a looping pose and 2 /
        // 4 = 0.5 for one played once. A single frame played once goes straight to the end, 1,
        // which also avoids dividing by zero.
        const int count = sequence->last - sequence->first + 1;
        const auto into = static_cast<float>(item.frame - sequence->first);
        // A loop's last frame sits one step before its first again; a once-sequence ends on its
        // last key.
        moment.time = pose.loop ? into / static_cast<float>(count)
                                : (count > 1 ? into / static_cast<float>(count - 1) : 1.f);
    } else if (stateTimed) {
        moment.time = states->normalizedTime();
    } else {
        // Real time, so a character on a paused menu still breathes.
        moment.time = static_cast<float>(runtime.time.unscaledTime / pose.seconds);
    }
    puppet->place(moment, placements_);

    const float ox = static_cast<float>(view.x) + r.x, oy = static_cast<float>(view.y) + r.y;
    const float cx = ox + item.screenPivot.x, cy = oy + item.screenPivot.y;
    const float rad = item.screenAngle * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 box = puppet->box;
    // Puppet space has x = 0 in the middle and y = 0 at the bottom, growing upwards. So (0, 0)
    // lands at the bottom middle of the item's rectangle and (box.x / 2, box.y) at its top right,
    // before the turn about the pivot.
    auto toScreen = [&](Vec2 q) {
        // Mirroring moves the corners instead of the texture, so both facings share the same part
        // textures.
        const float u = item.flipX ? -q.x : q.x;
        const float v = item.flipY ? box.y - q.y : q.y;
        const float x = ox + (u / box.x + 0.5f) * r.w - cx, y = oy + (1.f - v / box.y) * r.h - cy;
        return SDL_FPoint{cx + x * cs - y * sn, cy + x * sn + y * cs};
    };
    const float pixelsX = r.w / box.x, pixelsY = r.h / box.y;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // Painted in the order place() gives, so later parts cover earlier ones.
    for (const PuppetPlacement& placed : placements_) {
        const int pw = std::max(1, static_cast<int>(std::lround(placed.size.x * pixelsX)));
        const int ph = std::max(1, static_cast<int>(std::lround(placed.size.y * pixelsY)));
        SDL_Texture* tex = art_.get(placed.art, ArtCache::Size{pw, ph}, exact);
        SDL_Color c = toSdl(item.color * placed.tint);
        if (tex) {
            // Vertex colours carry the tint; the texture may still hold a flat sprite's.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        } else {
            c = SDL_Color{255, 0, 200, c.a}; // a missing part shows loud, like any missing art
        }
        // The corners run bottom left, bottom right, top right, top left. Texture v is 0 at the
        // top, so the bottom corners take v = 1.
        const SDL_Vertex quad[4] = {{toScreen(placed.corners[0]), c, {0.f, 1.f}},
                                    {toScreen(placed.corners[1]), c, {1.f, 1.f}},
                                    {toScreen(placed.corners[2]), c, {1.f, 0.f}},
                                    {toScreen(placed.corners[3]), c, {0.f, 0.f}}};
        // With a null texture SDL fills the quad with the vertex colour, which is how a missing
        // part gets its box.
        SDL_RenderGeometry(renderer_, tex, quad, 4, kQuad, 6);
    }
    return true;
}

void Renderer::drawRadial(const DrawItem& item, const SDL_Rect& view) {
    // A radial fill is a fan of triangles cut from the rectangle around its centre.
    const SDL_FRect dst = offset(item.screen, view);
    if (!onScreen(dst, 0.f, {}, view)) return;
    const SDL_Color c = toSdl(item.color);
    SDL_Texture* tex = item.art.empty() ? nullptr
                                        : art_.get(item.art,
                                                   ArtCache::Size{static_cast<int>(std::lround(dst.w)),
                                                                  static_cast<int>(std::lround(dst.h))},
                                                   !resizing(item));
    const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    constexpr int kSteps = 48;
    // The triangle count follows the fill, so the steps keep about the same angle: half full takes
    // 24, and a sliver still gets 1.
    const int steps = std::max(1, static_cast<int>(kSteps * item.fillAmount));
    // With y running down, -90 degrees points straight up. Each unit of fillOrigin adds a quarter
    // turn clockwise, so 1 starts at the right.
    const float startAngle = -3.14159265f / 2.f + item.fillOrigin * 3.14159265f / 2.f;
    const float dir = item.fillClockwise ? 1.f : -1.f;
    std::vector<SDL_Vertex> verts;
    verts.reserve(static_cast<std::size_t>(steps) * 3);
    // Finds where a ray from the centre meets the rectangle's border. k stretches the direction
    // until its longer side is 1: at 45 degrees both become 1, which is the corner. Texture
    // coordinates follow from the position, so the art is cut and not bent.
    auto edge = [&](float a) {
        const float ex = std::cos(a), ey = std::sin(a);
        const float k = 1.f / std::max(std::fabs(ex), std::fabs(ey));
        const float x = cx + ex * k * dst.w / 2, y = cy + ey * k * dst.h / 2;
        return SDL_Vertex{{x, y}, c, {(x - dst.x) / dst.w, (y - dst.y) / dst.h}};
    };
    const float total = 2.f * 3.14159265f * item.fillAmount;
    for (int i = 0; i < steps; ++i) {
        const float a0 = startAngle + dir * total * i / steps,
                    a1 = startAngle + dir * total * (i + 1) / steps;
        verts.push_back(SDL_Vertex{{cx, cy}, c, {0.5f, 0.5f}});
        verts.push_back(edge(a0));
        verts.push_back(edge(a1));
    }
    // No index list is given, so each three vertices form a triangle of their own.
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void Renderer::drawText(const DrawItem& item, const SDL_Rect& view) {
    if (item.text.empty()) return;
    int w = 0, h = 0;
    const std::string s(item.text);
    SDL_Texture* tex =
        textTexture(s, std::max(4, static_cast<int>(item.fontSize + 0.5f)), toSdl(item.color), w, h);
    if (!tex) return;
    const SDL_FRect box = offset(item.screen, view);
    // Align counts row by row: 4 is row 1, column 1, the middle centre, and 5 is row 1, column 2,
    // the middle right.
    const int a = static_cast<int>(item.align);
    const int column = a % 3, row = a / 3; // upper/middle/lower x left/center/right
    // The text is not fitted to its box; a centred text wider than the box sticks out equally on
    // both sides.
    const float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - w) / 2 : box.x + box.w - w;
    const float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - h) / 2 : box.y + box.h - h;
    SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

// Queues what drawing this art at w x h will need: visible tiles for a huge drawing, the parts for
// a puppet, otherwise one texture. A null allowance means no limit; otherwise the bytes are taken
// from it, and art that doesn't fit is skipped. at and view, in output coordinates, matter only
// for tiles.
void Renderer::prepareArt(std::string_view art, float w, float h, bool flipX, bool flipY,
                          std::size_t* allowance, bool urgent, const Rect* at, const SDL_Rect* view,
                          bool keep) {
    if (art.empty() || w < 0.5f || h < 0.5f) return;
    // Rounded as drawTextured rounds. A size one pixel off would be another cache key, and the
    // prepared texture would not be the one drawn.
    const ArtCache::Size whole{
        std::min(ArtCache::kMaxTiledSide, std::max(1, static_cast<int>(std::lround(w)))),
        std::min(ArtCache::kMaxTiledSide, std::max(1, static_cast<int>(std::lround(h)))), flipX, flipY};
    // A puppet is drawn from its parts, not as one picture, so the size of its whole box must not
    // send it to the tiles.
    if (ArtCache::tiled(whole) && !puppets_.find(art) && !puppets_.find(art_.resolve(art))) {
        // Only its tiles in view, and only where it is known to be drawn.
        SDL_Rect tiles{};
        if (!at || !view ||
            !tilesInView(
                whole, SDL_Point{static_cast<int>(std::lround(at->x)), static_cast<int>(std::lround(at->y))},
                *view, tiles))
            return;
        // Adds up the visible tiles first, so they are queued all together or not at all. A full
        // tile takes 128 * 128 * 4 = 65536 bytes.
        std::size_t bytes = 0;
        for (int row = tiles.y; row <= tiles.h; ++row)
            for (int column = tiles.x; column <= tiles.w; ++column) {
                const SDL_Rect part = ArtCache::tileRect(whole, column, row);
                bytes += static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h) * 4;
            }
        if (allowance) {
            if (bytes > *allowance) return;
            *allowance -= bytes;
        }
        for (int row = tiles.y; row <= tiles.h; ++row)
            for (int column = tiles.x; column <= tiles.w; ++column)
                art_.prepareTile(art, whole, column, row, keep);
        return;
    }
    // A huge drawing (a backdrop many screens wide) is made when it is first drawn, not ahead.
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (allowance) {
        if (bytes > kMaxPreparedBytes || bytes > *allowance) return;
        *allowance -= bytes;
    }
    const Puppet* puppet = puppets_.find(art);
    if (!puppet) puppet = puppets_.find(art_.resolve(art));
    if (puppet && !puppet->poses.empty()) {
        // Its parts, as drawPuppet sizes them (never mirrored: the vertices mirror them).
        const float pixelsX = w / puppet->box.x, pixelsY = h / puppet->box.y;
        // The allowance was charged for the puppet's whole box, as an estimate; the parts are not
        // charged one by one.
        for (const PuppetPart& part : puppet->parts)
            if (!part.art.empty())
                art_.prepare(
                    part.art,
                    ArtCache::Size{std::max(1, static_cast<int>(std::lround(part.size.x * pixelsX))),
                                   std::max(1, static_cast<int>(std::lround(part.size.y * pixelsY)))},
                    false, keep);
        return;
    }
    art_.prepare(art,
                 ArtCache::Size{std::max(1, static_cast<int>(std::lround(w))),
                                std::max(1, static_cast<int>(std::lround(h))), flipX, flipY},
                 urgent, keep);
}

// Ends the current announcement: the kept textures may age out again, and draw() has nothing left
// to watch.
void Renderer::letAnnouncedGo() {
    art_.unkeep();
    announcedCount_ = 0;
    announcedShown_ = false;
}

// Takes the objects the game says it will show soon and queues the art of their sprites, children
// included, at the size and place they would have now. The textures are kept until
// letAnnouncedGo().
void Renderer::prepareAnnounced(Runtime& runtime, const SDL_Rect& view) {
    RenderSettings& render = runtime.render;
    const std::size_t count = std::min(render.artAheadCount, RenderSettings::kMaxArtAhead);
    // Cleared before the early return below, so an announcement is taken up once even when there
    // is no camera to size it by.
    render.artAheadCount = 0;
    const float halfY = list_.orthographicSize, halfX = halfY * list_.aspect, ppu = list_.pixelsPerUnit;
    if (count == 0 || !list_.hasCamera || halfX <= 0.f || halfY <= 0.f || ppu <= 0.f) return;
    letAnnouncedGo(); // what an earlier announcement kept ages out as usual
    // Copied so that draw() can go on watching these objects after the game writes a new list.
    std::copy_n(render.artAhead.begin(), count, announced_.begin());
    announcedCount_ = count;
    const Vec2 screen{static_cast<float>(view.w), static_cast<float>(view.h)};
    const Vec3 camera = list_.cameraPosition;
    std::vector<const SceneObject*> open;
    for (std::size_t i = 0; i < count; ++i)
        if (const SceneObject* o = runtime.scene().resolve(render.artAhead[i])) open.push_back(o);
    // Walks each object's tree with a stack of its own. Activity is not checked, since what is
    // announced is usually still hidden.
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        for (const SceneObject* child : o->children())
            open.push_back(child);
        const Sprite* s = o->getComponent<Sprite>();
        if (!s || s->art.empty()) continue;
        // Where the draw list would put it now (as placeOnScreen does).
        const Transform& tr = o->transform();
        const Vec3 p = tr.position();
        const Vec3 ls = tr.lossyScale();
        // A negative scale mirrors too, so together with the sprite's own flip the two cancel.
        const bool flipX = s->flipX != (ls.x < 0.f), flipY = s->flipY != (ls.y < 0.f);
        const float w = std::fabs(s->size.x * ls.x) * ppu, h = std::fabs(s->size.y * ls.y) * ppu;
        // Mirroring moves the pivot to the other side: 0.2 becomes 0.8.
        const float px = flipX ? 1.f - s->pivot.x : s->pivot.x, py = flipY ? 1.f - s->pivot.y : s->pivot.y;
        // The camera's position is the middle of the view. With halfX = 8, a point 4 units to its
        // right is at 4 / 16 + 0.5 = 0.75, so pixel 960 of 1280.
        const float sx = ((p.x - camera.x) / (2.f * halfX) + 0.5f) * screen.x;
        const float sy = (0.5f - (p.y - camera.y) / (2.f * halfY)) * screen.y;
        // The pivot's y is measured from the bottom and the rectangle's from the top, hence 1 -
        // py.
        const Rect at{sx - px * w + static_cast<float>(view.x),
                      sy - (1.f - py) * h + static_cast<float>(view.y), w, h};
        const bool upright = tr.rotation() == 0.f;
        prepareArt(s->art, w, h, upright && flipX, upright && flipY, nullptr, false, &at, &view, true);
    }
}

// Queues the art of the sprites and images in view. The returned number is that of the last job
// queued so far, so waiting for it covers all jobs asked for here.
std::uint64_t Renderer::prepareShown(const SDL_Rect& view) {
    for (const DrawItem& item : list_.items) {
        if ((item.kind != DrawKind::Sprite && item.kind != DrawKind::Image) || item.art.empty()) continue;
        const Rect at = [&] {
            const SDL_FRect r = offset(item.screen, view);
            return Rect{r.x, r.y, r.w, r.h};
        }();
        if (!onScreen(offset(item.screen, view), item.screenAngle, item.screenPivot, view)) continue;
        const bool upright = item.screenAngle == 0.f;
        // A turned drawing passes no place, which leaves a huge one out; drawTextured does not
        // draw turned art as tiles either.
        prepareArt(item.art, item.screen.w, item.screen.h, upright && item.flipX, upright && item.flipY,
                   nullptr, false, upright ? &at : nullptr, &view);
    }
    return art_.lastJob();
}

// Queues the art of all sprites and UI images in the scene, shown or not, so opening a screen
// later finds it ready.
void Renderer::prepareHidden(Runtime& runtime, Vec2 screen) {
    // art is a view into a component's string, so the scene must not change before the last loop
    // has run.
    struct Wanted {
        std::string_view art;
        float w, h;
        bool flipX, flipY;
    };
    std::vector<Wanted> wanted;
    const float ppu = list_.pixelsPerUnit;
    runtime.scene().forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (const auto* s = dynamic_cast<const Sprite*>(c.get())) {
                // Without a positive scale from the draw list, a world size can't be turned into
                // pixels.
                if (ppu <= 0.f || s->art.empty()) continue;
                const Transform& tr = o.transform();
                const Vec3 ls = tr.lossyScale();
                // Mirrored textures only for what is drawn upright, as drawTextured asks.
                const bool upright = tr.rotation() == 0.f;
                wanted.push_back({s->art, std::fabs(s->size.x * ls.x) * ppu,
                                  std::fabs(s->size.y * ls.y) * ppu, upright && s->flipX != (ls.x < 0.f),
                                  upright && s->flipY != (ls.y < 0.f)});
            } else if (const auto* image = dynamic_cast<const UiImage*>(c.get())) {
                UiFrame frame;
                float scale = 1.f;
                if (image->art.empty() || !uiFrameOf(o, screen, frame, scale)) continue;
                const Rect r = canvasToScreen(canvasRectOf(frame), scale, screen.y);
                wanted.push_back({image->art, r.w, r.h, frame.scale.x < 0.f, frame.scale.y < 0.f});
            }
        }
    });
    // Small first: the most drawings (buttons, the HUD, the zombies' parts) for the allowance.
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Wanted& a, const Wanted& b) { return a.w * a.h < b.w * b.h; });
    // Half the budget, so art that may not be shown soon leaves room for what is on screen.
    std::size_t allowance = art_.budgetBytes() / 2;
    // No place is given, so drawings big enough for tiles are passed over here.
    for (const Wanted& w : wanted)
        prepareArt(w.art, w.w, w.h, w.flipX, w.flipY, &allowance);
}

// Draws one frame into view. False means the frame was held: nothing was painted, and the previous
// picture should stay up. Preparing comes before painting, so new art is queued before the first
// picture that needs it.
bool Renderer::draw(Runtime& runtime, const SDL_Rect& view, bool hold) {
    const Vec2 screen{static_cast<float>(view.w), static_cast<float>(view.h)};
    runtime.render.screenSize = screen;
    // The count is compared, not reset, so each change lets the unused art go once.
    if (runtime.render.artReleases != artReleasesSeen_) {
        artReleasesSeen_ = runtime.render.artReleases;
        art_.releaseUnused();
    }
    buildDrawList(runtime.scene(), list_, screen);
    // Must come before any call to resizing(), which tells this frame from the last by this
    // number.
    ++frame_;
    drawn_ = culled_ = 0;

    // A new scene, a new window size or art let go: everything the scene may show is made ready
    // on the loader, what is shown first. On a scene switch (not the launch's first scene) and
    // after art was let go the last picture stays up until what is shown now is ready.
    const bool newScene = runtime.sceneName() != preparedScene_;
    // A window being resized prepares again only once its size has held for half a second
    // (meanwhile every object's size changes, so its art comes in steps).
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        screenSettlesAt_ = frame_ + kFramesToSettle;
    }
    // Each change of size moves screenSettlesAt_ further off, so this turns true only after the
    // size has stayed the same for kFramesToSettle frames.
    const bool resized = screen != preparedScreen_ && frame_ >= screenSettlesAt_;
    // Jobs still waiting are for the old size and would only delay the new ones.
    if (resized) art_.cancelPrepared();
    if (newScene || resized || artReleasesSeen_ != preparedReleases_) {
        // A new scene, or a screen the game let the old pictures go for (the story's end), holds.
        if ((newScene && !preparedScene_.empty()) || artReleasesSeen_ != preparedReleases_)
            holdUntil_ = SDL_GetTicks64() + static_cast<Uint64>(kMaxHoldSeconds * 1000);
        // Remembering all three here makes this branch run once per change.
        preparedScene_ = runtime.sceneName();
        preparedScreen_ = screen;
        preparedReleases_ = artReleasesSeen_;
        if (newScene) letAnnouncedGo();
        // Queued before the hidden art, so the loader reaches what the held picture waits for
        // first.
        shownJob_ = prepareShown(view);
        prepareHidden(runtime, screen);
    } else if (holdUntil_ != 0) {
        shownJob_ = std::max(shownJob_, prepareShown(view)); // what came into view while held
    }
    // Comes after the block above, whose letAnnouncedGo() would otherwise drop an announcement
    // made along with a scene change.
    if (runtime.render.artAheadCount > 0) prepareAnnounced(runtime, view);
    if (announcedCount_ > 0) {
        // Kept from the announcement until what was announced has shown and is hidden again.
        bool shown = false;
        for (std::size_t i = 0; i < announcedCount_ && !shown; ++i)
            if (const SceneObject* o = runtime.scene().resolve(announced_[i])) shown = o->activeInHierarchy();
        if (shown)
            announcedShown_ = true;
        else if (announcedShown_)
            letAnnouncedGo();
    }
    // Runs on held frames too, because preparedThrough() counts a job only once beginFrame() has
    // taken it in. Without this the hold would last until its time ran out.
    art_.beginFrame();
    if (holdUntil_ != 0) {
        // The hold ends when the caller doesn't want one, when the shown art is in, or at the
        // deadline, whichever is first.
        if (hold && !art_.preparedThrough(shownJob_) && SDL_GetTicks64() < holdUntil_) return false;
        holdUntil_ = 0;
    }

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole output, so the bars beside a 16:9 view are black; the background colour
    // then fills only the view.
    SDL_RenderClear(renderer_);
    const SDL_Color bg = toSdl(list_.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &view);
    // Keeps art that reaches past the view off those bars. It is lifted at the end so later
    // drawing is not cut.
    SDL_RenderSetClipRect(renderer_, &view);

    bool darknessDrawn = false;
    auto drawDarkness = [&] {
        // Asked for by each light and once more after the world; the flag keeps the layer from
        // being laid twice.
        if (darknessDrawn || list_.darkness <= 0.f) return;
        darknessDrawn = true;
        const SDL_Color d = toSdl(list_.darknessColor);
        SDL_SetRenderDrawColor(renderer_, d.r, d.g, d.b,
                               static_cast<Uint8>(std::clamp(list_.darkness, 0.f, 1.f) * 255));
        SDL_RenderFillRect(renderer_, &view);
    };
    if (list_.hasCamera) {
        for (const DrawItem& item : list_.world()) {
            switch (item.kind) {
            case DrawKind::Sprite:
                // This break leaves the switch, so the loop goes on with the next item.
                if (!item.art.empty() && drawPuppet(runtime, item, view)) break;
                drawTextured(item, view, item.screen, {0.f, 0.f, 1.f, 1.f}, item.screenAngle,
                             item.screenPivot);
                break;
            case DrawKind::Particle:
                drawTextured(item, view, item.screen, {0.f, 0.f, 1.f, 1.f}, item.screenAngle,
                             item.screenPivot, false);
                break;
            case DrawKind::Light: {
                // Lights shine through the darkness, so it is laid down before the first one.
                drawDarkness();
                const SDL_FRect glowAt = offset(item.screen, view);
                if (!onScreen(glowAt, 0.f, {}, view)) {
                    ++culled_;
                    break;
                }
                if (SDL_Texture* g = glow()) {
                    const SDL_Color c = toSdl(item.color);
                    SDL_SetTextureColorMod(g, c.r, c.g, c.b);
                    // Intensity above 1 counts as 1. At 0.5 with a colour alpha of 200 the glow is
                    // drawn at 100.
                    SDL_SetTextureAlphaMod(g, static_cast<Uint8>(std::clamp(item.intensity, 0.f, 1.f) * c.a));
                    SDL_RenderCopyF(renderer_, g, nullptr, &glowAt);
                }
                break;
            }
            default:
                break;
            }
        }
    }
    // In a scene without lights the darkness is laid here, over the whole world and still under
    // the UI.
    drawDarkness();
    for (const DrawItem& item : list_.ui()) {
        if (item.kind == DrawKind::Text) {
            drawText(item, view);
        } else if (item.kind == DrawKind::Image) {
            // A character on a menu or the game-over screen is a picture of its puppet.
            if (item.fillMethod == FillMethod::None && !item.art.empty() && drawPuppet(runtime, item, view))
                continue;
            // A full radial fill is an ordinary picture, so it takes the pixel-for-pixel way
            // below; one at zero draws nothing.
            if (item.fillMethod == FillMethod::Radial360 && item.fillAmount < 1.f) {
                if (item.fillAmount > 0.f) drawRadial(item, view);
            } else if (item.fillAmount > 0.f) {
                drawTextured(item, view, item.fillScreen.w > 0.f ? item.fillScreen : item.screen, item.fillUv,
                             item.screenAngle, item.screenPivot);
            }
        }
    }
    // Clipping is renderer state and would last into whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

// Covers the top two fifths of the view. The prompt is on the bottom row, with the newest line
// just above it and older ones going up until the box is full.
void Renderer::drawConsole(const SDL_Rect& view, const std::vector<std::string>& lines,
                           const std::string& input) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Rect box{view.x, view.y, view.w, view.h * 2 / 5};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 200);
    SDL_RenderFillRect(renderer_, &box);
    // In a view 720 high the text size is 16 and a row is 20. The box is 288 high, so the newest
    // line starts at 248 and the prompt at 268, counted from the view's top.
    const int size = std::max(10, view.h / 45);
    const int lineH = size + 4;
    int y = box.y + box.h - 2 * lineH;
    for (auto it = lines.rbegin(); it != lines.rend() && y > box.y; ++it, y -= lineH)
        text(*it, size, SDL_Color{200, 220, 200, 255}, box.x + 8, y);
    // Each edit of the input is a new text, and so a new entry in the text cache.
    text("> " + input + "_", size, SDL_Color{255, 255, 255, 255}, box.x + 8, box.y + box.h - lineH);
}

} // namespace eng::sdl
