#include "engine/sdl/ArtCache.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace eng::sdl {

struct ArtCache::Doc {
    RsvgHandle* handle = nullptr; // nullptr: known to be missing or broken
    double width = 1;
    double height = 1;
};

namespace {

// Rounds up to one of a few steps per octave, so nearby sizes share a texture.
int bucket(int v) {
    v = std::clamp(v, 1, 4096);
    int step = 1;
    while (step * 8 < v)
        step *= 2;
    return (v + step - 1) / step * step;
}

bool safeId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

} // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path artDir)
    : renderer_(renderer), dir_(std::move(artDir)) {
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
    clear();
}

void ArtCache::clear() {
    for (auto& [key, tex] : textures_)
        SDL_DestroyTexture(tex);
    textures_.clear();
    for (auto& [id, doc] : docs_) {
        if (doc->handle) g_object_unref(doc->handle);
        delete doc;
    }
    docs_.clear();
}

ArtCache::Doc* ArtCache::document(std::string_view id) {
    auto it = docs_.find(id);
    if (it != docs_.end()) return it->second;
    auto* doc = new Doc;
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

SDL_Texture* ArtCache::get(std::string_view id, int w, int h) {
    Doc* doc = document(id);
    if (!doc->handle) return nullptr;
    const int bw = bucket(w);
    const int bh = bucket(h);
    auto key = std::make_tuple(std::string(id), bw, bh);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bw, bh);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(bw), static_cast<double>(bh)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(doc->handle, cr, &viewport, &error)) {
        Log::warnOnce("artrender:" + std::string(id), "could not draw art \"" + std::string(id) + "\"");
        if (error) g_error_free(error);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied alpha; SDL blends straight alpha.
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<Uint32> pixels(static_cast<std::size_t>(bw) * bh);
    for (int y = 0; y < bh; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(data + y * stride);
        for (int x = 0; x < bw; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            Uint32 r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a > 0 && a < 255) {
                r = std::min<Uint32>(255, r * 255 / a);
                g = std::min<Uint32>(255, g * 255 / a);
                b = std::min<Uint32>(255, b * 255 / a);
            }
            pixels[static_cast<std::size_t>(y) * bw + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_destroy(surface);
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bw, bh);
    if (tex) {
        SDL_UpdateTexture(tex, nullptr, pixels.data(), bw * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    textures_.emplace(std::move(key), tex);
    return tex;
}

} // namespace eng::sdl
