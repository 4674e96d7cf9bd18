// Everything a frame shows, built from the scene on demand: the world's sprites, particles
// and lights sorted back to front (sorting layer, order in layer, then scene order), then
// the UI's images and texts in canvas and hierarchy order. Each item carries both its world
// placement and where it lands on the screen, so a renderer only has to draw the list in
// order. The list keeps its storage between builds: rebuilding a scene of the same size
// allocates nothing. Text and art ids point into the components; use the list before the
// scene changes.
#pragma once

#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

class Canvas;
class Scene;

enum class DrawKind : std::uint8_t { Sprite, Particle, Light, Image, Text };

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    std::string_view art;  // sprite, particle, image: empty means a plain rectangle; text: the font
    std::string_view text; // texts
    Color color;           // final colour, alpha and tints included

    // World items (sprites, particles, lights), world units.
    Vec3 position;              // the pivot's position (a particle's or light's centre)
    float rotation = 0.f;       // degrees, counter-clockwise
    Vec2 scale{1.f, 1.f};       // lossy scale; negative when mirrored
    Vec2 size;                  // sprite size; particle: its diameter; light: its radius in both
    Vec2 pivot{0.5f, 0.5f};     // 0..1 from the bottom-left
    int frame = -1;             // the pose a frame animation chose (-1: the art's only picture)
    float intensity = 0.f;      // lights
    int layer = 0;              // sorting layer index
    int order = 0;              // order in layer
    std::uint32_t sequence = 0; // scene order, the last sort key

    // On screen: pixels from the top-left, y down. World items only when the list has a camera.
    Rect screen;             // the unrotated rectangle to draw into
    Vec2 screenPivot;        // the rotation centre, from screen's top-left corner
    float screenAngle = 0.f; // degrees clockwise
    bool flipX = false;      // mirrored, by the flip flag or a negative scale
    bool flipY = false;

    // Images.
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f; // clamped 0..1
    // Horizontal and vertical fills: the part of screen that shows, and the matching part of the
    // art (0..1 from its top-left). Otherwise the whole of both; a radial fill is cut by the
    // renderer from fillAmount, fillOrigin and fillClockwise.
    Rect fillScreen;
    Rect fillUv{0.f, 0.f, 1.f, 1.f};

    // Texts.
    float fontSize = 0.f; // pixels
    TextAlign align = TextAlign::UpperLeft;

    ObjectHandle object; // where it came from
    // A full-screen fade or flash (with reduced flashing drawn as a dim); hidden: its object is
    // hidden now, and the dim is on its way out.
    bool screenFlash = false;
    bool hidden = false;
};

struct DrawList {
    std::vector<DrawItem> items; // world items first, then UI from uiBegin
    std::size_t uiBegin = 0;

    std::span<const DrawItem> world() const { return {items.data(), uiBegin}; }
    std::span<const DrawItem> ui() const { return {items.data() + uiBegin, items.size() - uiBegin}; }

    Vec2 screenSize;
    bool hasCamera = false;
    Vec3 cameraPosition;
    float orthographicSize = 5.f;
    float aspect = 16.f / 9.f;
    float pixelsPerUnit = 0.f;
    Color background = Color::black();
    float darkness = 0.f;
    Color darknessColor = Color::black();

    // Reused between builds.
    std::vector<Canvas*> canvasScratch;
};

// Fills out from the scene on the runtime's screen (RenderSettings::screenSize).
void buildDrawList(Scene& scene, DrawList& out);
void buildDrawList(Scene& scene, DrawList& out, Vec2 screenSize);

} // namespace eng
