// What the whole scene draws with: the sorting layers (back to front), the screen size the UI
// lays out for, and the darkness that covers the world in the subway.
#pragma once

#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ScreenCalm.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Named drawing layers, back to front. A sprite names its layer; the draw list sorts by the
// layer's place here first, then by the order in the layer.
class SortingLayers final {
public:
    SortingLayers();

    // Replaces the table (back to front).
    void set(std::vector<std::string> names);
    // Appends a layer in front of the others; returns its index (the existing one if known).
    int add(std::string_view name);
    // -1 for a name the table does not have.
    int indexOf(std::string_view name) const;
    // The layer's index; an unknown name draws on "Default" (or the back layer) with a warning.
    int resolve(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    int fallback_ = 0;
};

struct RenderSettings {
    SortingLayers sortingLayers;
    // The window's size in pixels; the app keeps it current. UI rectangles and a camera
    // without its own aspect follow it.
    Vec2 screenSize{1280.f, 720.f};
    // Raised by the game when a screen's pictures are gone for good (the first-launch story):
    // the renderer drops the rasterized art it holds and draws what is still shown afresh.
    unsigned artReleases = 0;
    // Raised by the game seconds before it shows pictures it holds hidden (the subway's dark
    // ahead of the train entering it): the window rasterizes the art of these objects and of
    // everything under them, at the size and place it would be drawn at now, and keeps it until
    // it is drawn, so the frame that shows them draws them from memory. Without a window nothing
    // reads it.
    static constexpr std::size_t kMaxArtAhead = 4;
    void prepareArtAhead(ObjectHandle object) {
        if (artAheadCount < kMaxArtAhead) artAhead[artAheadCount++] = object;
    }
    std::array<ObjectHandle, kMaxArtAhead> artAhead{};
    std::size_t artAheadCount = 0; // the window takes them and sets it back to 0
    // A calmer screen, for players who need it; drawing only, never a rule of play: a shaken
    // object is drawn where it stands; with reduced flashing a blinking marker stays lit.
    bool steadyScreen = false;
    bool reducedFlashing = false;
    // What the fades and flashes show with reduced flashing (kept by the draw list).
    ScreenCalm calm;
    // 0 = none, 1 = pitch black; lights cut through it.
    float darkness = 0.f;
    Color darknessColor = Color::black();
};

} // namespace eng
