#include "engine/sdl/Renderer.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <array>

namespace eng::sdl {
namespace {

constexpr int kAspectW = 16;
constexpr int kAspectH = 9;
constexpr std::size_t kMaxCachedTexts = 768;

const std::array<const char*, 3> kFontPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& artDir)
    : renderer_(renderer), art_(renderer, artDir) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::warning(std::string("no text rendering: ") + TTF_GetError());
}

Renderer::~Renderer() {
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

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
    size = std::clamp(size, 4, 256);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (ttfReady_)
        for (const char* path : kFontPaths)
            if ((f = TTF_OpenFont(path, size))) break;
    if (!f && ttfReady_) Log::warnOnce("font", "DejaVu Sans is not installed; texts are not drawn");
    fonts_[size] = f;
    return f;
}

SDL_Texture* Renderer::textTexture(const std::string& s, int size, SDL_Color color, int& w, int& h) {
    const Uint32 packed = (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a;
    auto key = std::make_tuple(s, size, packed);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = font(size);
    if (!f || s.empty()) return nullptr;
    if (texts_.size() >= kMaxCachedTexts) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        texts_.clear();
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    CachedText c{tex, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (tex) SDL_SetTextureAlphaMod(tex, color.a);
    texts_.emplace(std::move(key), c);
    w = c.w;
    h = c.h;
    return tex;
}

void Renderer::text(const std::string& s, int size, SDL_Color color, int x, int y, int align) {
    int w = 0, h = 0;
    SDL_Texture* tex = textTexture(s, size, color, w, h);
    if (!tex) return;
    SDL_Rect dst{align == 0 ? x : align == 1 ? x - w / 2 : x - w, y, w, h};
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
}

void Renderer::draw(Runtime& /*runtime*/, const SDL_Rect& view) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, 24, 26, 34, 255);
    SDL_RenderFillRect(renderer_, &view);
}

void Renderer::drawConsole(const SDL_Rect& view, const std::vector<std::string>& lines, const std::string& input) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Rect box{view.x, view.y, view.w, view.h * 2 / 5};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 200);
    SDL_RenderFillRect(renderer_, &box);
    const int size = std::max(10, view.h / 45);
    const int lineH = size + 4;
    int y = box.y + box.h - 2 * lineH;
    for (auto it = lines.rbegin(); it != lines.rend() && y > box.y; ++it, y -= lineH)
        text(*it, size, SDL_Color{200, 220, 200, 255}, box.x + 8, y);
    text("> " + input + "_", size, SDL_Color{255, 255, 255, 255}, box.x + 8, box.y + box.h - lineH);
}

} // namespace eng::sdl
