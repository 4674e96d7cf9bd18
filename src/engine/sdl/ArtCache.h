// The game's art: SVG files in assets/art, rasterized with librsvg at the size they are drawn
// and kept as textures. Sizes are rounded up to steps so a zooming sprite does not fill the
// cache; a missing drawing is reported once and the caller draws a placeholder.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace eng::sdl {

class ArtCache final {
public:
    // Reads artDir/aliases.json when present: {"sceneName": "drawing", ...}, so several scene
    // objects can share one drawing.
    ArtCache(SDL_Renderer* renderer, std::filesystem::path artDir);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The drawing at about w x h pixels, or nullptr when there is no such art id.
    SDL_Texture* get(std::string_view id, int w, int h);
    bool exists(std::string_view id);
    // Natural aspect (width / height) of the drawing; 1 when unknown.
    float aspect(std::string_view id);
    void clear();
    // The drawing an id names through aliases.json (the id itself when it has no alias).
    std::string_view resolve(std::string_view id) const;

private:
    struct Doc;
    Doc* document(std::string_view id);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::map<std::string, Doc*, std::less<>> docs_;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures_;
};

} // namespace eng::sdl
