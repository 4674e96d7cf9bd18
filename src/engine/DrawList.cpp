/*
 * Turns a scene into one ordered list of things to draw. The world pass visits the scene objects,
 * adds items for their sprites, particles and lights, sorts them, and then uses the first camera
 * found to work out their pixel rectangles. The UI pass appends images and texts behind them,
 * canvas by canvas, already in drawing order and never sorted. With reduced flashing both passes
 * also list certain hidden flashes, and a last step ramps the alpha of flash items and removes the
 * hidden ones that have faded out.
 */
#include "engine/DrawList.h"

#include "engine/Camera.h"
#include "engine/Light2D.h"
#include "engine/ParticleEmitter.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Gathers the world items in visiting order into the shared list and keeps the first enabled
// camera it meets. Its settings must be in place before the first object is collected.
struct WorldBuilder {
    DrawList& out;
    const SortingLayers& layers;
    Camera* camera = nullptr;
    std::uint32_t sequence = 0;

    // The returned reference points into the list's vector, so it holds only until the next add,
    // which may move the items.
    DrawItem& add(DrawKind kind, const SceneObject& o, std::string_view layer, int order) {
        DrawItem& item = out.items.emplace_back();
        item.kind = kind;
        item.layer = layers.resolve(layer);
        item.order = order;
        item.sequence = sequence++;
        item.object = o.handle();
        return item;
    }

    bool steady = false;
    bool calmBlinks = false;

    // The scale the object is drawn at: a blinker's lit scale on a screen with reduced flashing.
    Vec3 drawScale(const Transform& tr) const {
        if (!calmBlinks) return tr.lossyScale();
        Vec3 s{1.f, 1.f, 1.f};
        // Multiplies the scales from the object up to its root, axis by axis: a local scale of 2
        // under a parent of 0.5 gives 1. A transform without a steady scale counts with its local
        // one.
        for (const Transform* t = &tr; t; t = t->parent()) {
            const Vec3 l = t->steadyScale().value_or(t->localScale());
            s = {s.x * l.x, s.y * l.y, s.z * l.z};
        }
        return s;
    }

    // The shake of the object and of everything carrying it.
    static Vec3 shakeOf(const Transform& tr) {
        // Each shake is summed as it stands, neither turned nor scaled by the parents above it.
        Vec2 sum{};
        for (const Transform* t = &tr; t; t = t->parent())
            sum = sum + t->shake();
        return {sum.x, sum.y, 0.f};
    }

    // With reduced flashing a hidden flash whose parent shows is still listed, so its dim can
    // go out slowly.
    bool listsHidden = false;

    bool hiddenFlash(const SceneObject& o) const {
        // Only a flash that is itself switched off under an active parent, or under none,
        // qualifies. When the parent is hidden too, the flash leaves the list at once instead of
        // fading.
        if (!listsHidden || o.activeSelf() || (o.parent() && !o.parent()->activeInHierarchy())) return false;
        const Sprite* s = o.getComponent<Sprite>();
        return s && s->screenFlash && s->visible;
    }

    DrawItem& addSprite(const SceneObject& o, const Sprite& s, Vec3 unshake) {
        const Transform& tr = o.transform();
        DrawItem& item = add(DrawKind::Sprite, o, s.sortingLayer, s.order);
        item.art = s.art;
        item.color = s.drawColor();
        item.position = tr.position() - unshake;
        item.rotation = tr.rotation();
        const Vec3 ls = drawScale(tr);
        item.scale = {ls.x, ls.y};
        item.size = s.size;
        item.pivot = s.pivot;
        item.frame = s.frame;
        item.flipX = s.flipX;
        item.flipY = s.flipY;
        item.screenFlash = s.screenFlash;
        return item;
    }

    void collect(SceneObject& o) {
        if (!o.activeInHierarchy()) {
            if (!hiddenFlash(o)) return;
            addSprite(o, *o.getComponent<Sprite>(), {}).hidden = true;
            return;
        }
        const Transform& tr = o.transform();
        const Vec3 unshake = steady ? shakeOf(tr) : Vec3{};
        // One object can give several items. Components are taken in their own order, which
        // settles ties between items of equal layer and order through the sequence number.
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            Component* comp = c.get();
            if (auto* s = dynamic_cast<Sprite*>(comp)) {
                if (!s->visible) continue;
                addSprite(o, *s, unshake);
            } else if (auto* e = dynamic_cast<ParticleEmitter*>(comp)) {
                // Particle x and y are used directly as world coordinates; only the depth comes
                // from the object's transform.
                const float z = tr.position().z;
                for (const ParticleEmitter::Particle& p : e->particles()) {
                    DrawItem& item = add(DrawKind::Particle, o, e->sortingLayer, e->order);
                    item.art = e->art;
                    item.color = e->colorOf(p);
                    item.position = {p.position.x, p.position.y, z};
                    item.rotation = p.rotation;
                    const float d = e->sizeOf(p);
                    item.size = {d, d};
                }
            } else if (auto* l = dynamic_cast<Light2D*>(comp)) {
                if (!l->visible) continue;
                DrawItem& item = add(DrawKind::Light, o, l->sortingLayer, l->order);
                item.color = l->color;
                item.intensity = l->intensity;
                item.position = tr.position() - unshake;
                const Vec3 ls = drawScale(tr);
                // A mirrored object must not give a negative radius: radius 3 at scale (-2, 1)
                // becomes 6 by 3.
                item.size = {l->radius * std::fabs(ls.x), l->radius * std::fabs(ls.y)};
            } else if (auto* cam = dynamic_cast<Camera*>(comp); cam && !camera) {
                // Later cameras fail the test above and are ignored, so visiting order decides
                // which one is used.
                camera = cam;
            }
        }
    }
};

// Maps world units to pixels with y turned downwards. With the camera at x 0, a half width of 8
// and a screen 1600 wide, x = 4 lands at (4 / 16 + 0.5) * 1600 = 1200. Both half extents must be
// above zero, since they are divided by; the caller checks this.
void placeOnScreen(DrawItem& item, Vec2 camCenter, Vec2 half, float ppu, Vec2 screen) {
    const float sx = ((item.position.x - camCenter.x) / (2.f * half.x) + 0.5f) * screen.x;
    const float sy = (0.5f - (item.position.y - camCenter.y) / (2.f * half.y)) * screen.y;
    float w = 0.f;
    float h = 0.f;
    Vec2 pivot{0.5f, 0.5f};
    switch (item.kind) {
    case DrawKind::Sprite:
        w = std::fabs(item.size.x * item.scale.x) * ppu;
        h = std::fabs(item.size.y * item.scale.y) * ppu;
        // A negative scale mirrors like a flip, and mirrors the pivot with the picture.
        item.flipX = item.flipX != (item.scale.x < 0.f);
        // Flag and negative scale cancel out: a sprite with flipY set and a scale.y of -1 is drawn
        // upright.
        item.flipY = item.flipY != (item.scale.y < 0.f);
        pivot = {item.flipX ? 1.f - item.pivot.x : item.pivot.x,
                 item.flipY ? 1.f - item.pivot.y : item.pivot.y};
        break;
    case DrawKind::Particle:
        w = item.size.x * ppu;
        h = item.size.y * ppu;
        break;
    case DrawKind::Light:
        // A light's size holds its radius, so it is doubled here; a particle's size is already the
        // full diameter.
        w = 2.f * item.size.x * ppu;
        h = 2.f * item.size.y * ppu;
        break;
    case DrawKind::Image:
    case DrawKind::Text:
        return;
    }
    // The pivot is measured from the bottom but the screen from the top, hence 1 - pivot.y. With a
    // height of 100 and pivot.y 0.25, the top edge lies 75 pixels above the pivot point.
    item.screen = {sx - pivot.x * w, sy - (1.f - pivot.y) * h, w, h};
    item.screenPivot = {pivot.x * w, (1.f - pivot.y) * h};
    // The sign changes because world angles run counter-clockwise and screen angles clockwise.
    item.screenAngle = -item.rotation;
}

// Works out which part of the rectangle and of the art remains at the clamped fill amount. Methods
// other than horizontal and vertical keep the whole of both. The item's screen, flips and fill
// settings must be set first.
void fillImage(DrawItem& item) {
    const float f = std::clamp(item.fillAmount, 0.f, 1.f);
    item.fillAmount = f;
    const Rect& r = item.screen;
    item.fillScreen = r;
    item.fillUv = {0.f, 0.f, 1.f, 1.f};
    if (item.fillMethod == FillMethod::Horizontal) {
        const bool fromRight = item.fillOrigin == fill_origin::kRight;
        // Filling from the right moves the left edge: x 100, width 200 and a fill of 0.25 give a
        // strip 50 wide starting at 250.
        item.fillScreen = {fromRight ? r.x + r.w * (1.f - f) : r.x, r.y, r.w * f, r.h};
        // The art's part follows what shows on screen, so a mirrored image keeps its picture.
        const bool artFromRight = fromRight != item.flipX;
        // A mirrored image filled to 0.25 from the left shows the right end of its art, so the
        // part starts at 0.75.
        item.fillUv = {artFromRight ? 1.f - f : 0.f, 0.f, f, 1.f};
    } else if (item.fillMethod == FillMethod::Vertical) {
        const bool fromTop = item.fillOrigin == fill_origin::kTop;
        // With y running down, a fill from the bottom has to push the top edge down: a height of
        // 80 at 0.25 leaves 20 pixels, starting 60 below the top.
        item.fillScreen = {r.x, fromTop ? r.y : r.y + r.h * (1.f - f), r.w, r.h * f};
        const bool artFromTop = fromTop != item.flipY;
        item.fillUv = {0.f, artFromTop ? 0.f : 1.f - f, 1.f, f};
    }
}

// Visitor for one canvas: turns the frame of each visited node into items at the end of the list.
// The canvas object itself adds nothing.
struct UiBuilder {
    DrawList& out;
    float scale = 1.f;
    float screenHeight = 0.f;
    const SceneObject* canvasObject = nullptr;
    bool listsHidden = false; // reduced flashing: hidden full-screen flashes are listed too
    bool hiddenNode = false;  // the node being visited is such a flash

    void operator()(SceneObject& o, const UiFrame& f) {
        if (&o == canvasObject) return;
        bool placed = false;
        Rect rect;
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            auto* image = dynamic_cast<UiImage*>(c.get());
            auto* text = image ? nullptr : dynamic_cast<UiText*>(c.get());
            if (!image && !text) continue;
            // A hidden flash lists its image alone; a text on the same object would otherwise show
            // while the object is off.
            if (hiddenNode && !image) continue;
            // The rectangle is worked out once, at the first image or text, and shared by the
            // rest; nodes with neither skip the conversion.
            if (!placed) {
                rect = canvasToScreen(canvasRectOf(f), scale, screenHeight);
                placed = true;
            }
            DrawItem& item = out.items.emplace_back();
            item.object = o.handle();
            item.screen = rect;
            item.screenPivot = {rect.w * 0.5f, rect.h * 0.5f};
            item.scale = f.scale;
            item.flipX = f.scale.x < 0.f;
            item.flipY = f.scale.y < 0.f;
            // Numbers run on from the world items, as this is the index in the whole list.
            item.sequence = static_cast<std::uint32_t>(out.items.size() - 1);
            if (image) {
                item.kind = DrawKind::Image;
                item.art = image->art;
                item.color = image->color;
                item.screenFlash = image->screenFlash;
                item.hidden = hiddenNode;
                item.fillMethod = image->fillMethod;
                item.fillOrigin = image->fillOrigin;
                item.fillClockwise = image->fillClockwise;
                // Without a fill method a stored amount is ignored, so a leftover 0.3 still shows
                // the whole image.
                item.fillAmount = image->fillMethod == FillMethod::None ? 1.f : image->fillAmount;
                fillImage(item);
            } else {
                item.kind = DrawKind::Text;
                item.art = text->font;
                item.text = text->text;
                item.color = text->color;
                // Font size 20 at canvas scale 1.5 and a node scale of -1 gives 30 pixels; the
                // sign is dropped because only the size matters here.
                item.fontSize = static_cast<float>(text->fontSize) * scale * std::fabs(f.scale.y);
                item.align = text->alignment;
            }
        }
    }
};

// The UI in drawing order, like walkUi; with reduced flashing a hidden full-screen flash under a
// shown parent is visited too (alone: its children stay hidden), so its dim can go out slowly.
void walkUiForDrawing(SceneObject& node, const UiFrame& frame, UiBuilder& visit) {
    // The parent is listed before its children, so they are drawn on top of it.
    visit(node, frame);
    for (SceneObject* child : node.children()) {
        if (child->destroyed()) continue;
        if (!child->activeInHierarchy()) {
            const UiImage* img = visit.listsHidden ? child->getComponent<UiImage>() : nullptr;
            if (!img || !img->screenFlash || !img->enabled()) continue;
            visit.hiddenNode = true;
            visit(*child, childUiFrame(frame, *child));
            // The mark must cover this one visit only, or the siblings that follow would be listed
            // as hidden and lose their texts.
            visit.hiddenNode = false;
            continue;
        }
        walkUiForDrawing(*child, childUiFrame(frame, *child), visit);
    }
}

} // namespace

// Moves the alpha of each flash item towards its target by a limited step, remembering the value
// per object between builds, and closes the gaps left by items it drops.
void ScreenCalm::apply(DrawList& list, float seconds, std::int64_t frame) {
    // Building again within the same frame adds no time, so extra builds don't speed up the fade.
    if (frame == frame_) seconds = 0.f;
    frame_ = frame;
    const float step = kRate * std::max(seconds, 0.f);
    for (Shown& s : shown_)
        s.seen = false;
    std::size_t kept = 0;
    std::size_t uiBegin = list.uiBegin;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        DrawItem& item = list.items[i];
        if (item.screenFlash) {
            auto it = std::find_if(shown_.begin(), shown_.end(),
                                   [&](const Shown& s) { return s.object == item.object; });
            // One first seen comes in from nothing, like one that was hidden.
            if (it == shown_.end()) it = shown_.insert(shown_.end(), Shown{item.object, 0.f, false});
            const float target = item.hidden ? 0.f : std::clamp(item.color.a, 0.f, 1.f) * kDepth;
            const float was = it->alpha;
            // The step never overshoots: from 0.5 towards 0.2 with a step of 0.1 gives 0.4, and
            // from 0.25 it stops at 0.2.
            it->alpha = target > was ? std::min(target, was + step) : std::max(target, was - step);
            it->seen = true;
            item.color.a = it->alpha;
            if (item.hidden && it->alpha <= 0.f) {
                // The index is compared with the old boundary while a copy is lowered; changing
                // list.uiBegin inside the loop would misjudge the items still to come.
                if (i < list.uiBegin) --uiBegin;
                continue;
            }
        }
        // Kept items slide forward in place, which preserves the drawing order.
        if (kept != i) list.items[kept] = list.items[i];
        ++kept;
    }
    list.items.resize(kept);
    list.uiBegin = uiBegin;
    // A flash that was not listed this time is forgotten and starts from zero alpha when it
    // returns.
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [](const Shown& s) { return !s.seen; }),
                 shown_.end());
}

void buildDrawList(Scene& scene, DrawList& out) {
    buildDrawList(scene, out, scene.runtime().render.screenSize);
}

void buildDrawList(Scene& scene, DrawList& out, Vec2 screenSize) {
    RenderSettings& settings = scene.runtime().render;
    out.items.clear();
    out.screenSize = screenSize;
    out.darkness = std::clamp(settings.darkness, 0.f, 1.f);
    out.darknessColor = settings.darknessColor;

    WorldBuilder world{out, settings.sortingLayers};
    world.steady = settings.steadyScreen;
    world.calmBlinks = settings.reducedFlashing;
    world.listsHidden = settings.reducedFlashing;
    scene.forEachObject([&](SceneObject& o) { world.collect(o); });
    // Sorting has to happen before the UI is appended, as it covers the whole vector. The unique
    // sequence number leaves no ties, so the result is the same on each build although std::sort
    // is not stable.
    std::sort(out.items.begin(), out.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });

    out.hasCamera = world.camera != nullptr;
    if (world.camera) {
        Camera& cam = *world.camera;
        out.cameraPosition = cam.transform().position();
        out.orthographicSize = cam.orthographicSize;
        out.aspect = cam.effectiveAspect(screenSize);
        out.background = cam.background;
        const Vec2 half = cam.halfExtents(screenSize);
        // A screen 1080 high with a half height of 5 gives 108 pixels per unit. A zero half height
        // gives 0, and the items are then not placed.
        out.pixelsPerUnit = half.y > 0.f ? screenSize.y / (2.f * half.y) : 0.f;
        if (half.x > 0.f && half.y > 0.f)
            for (DrawItem& item : out.items)
                placeOnScreen(item, out.cameraPosition.xy(), half, out.pixelsPerUnit, screenSize);
    } else {
        out.pixelsPerUnit = 0.f;
    }

    out.uiBegin = out.items.size();
    out.canvasScratch.clear();
    collectRootCanvases(scene, out.canvasScratch);
    for (Canvas* canvas : out.canvasScratch) {
        UiBuilder ui{out, canvas->scaleFactor(screenSize), screenSize.y, &canvas->gameObject()};
        ui.listsHidden = settings.reducedFlashing;
        walkUiForDrawing(canvas->gameObject(), rootUiFrame(canvas->canvasSize(screenSize)), ui);
    }
    // Runs last because it needs the UI items and the boundary between world and UI. Switching the
    // setting off clears the remembered alphas.
    if (settings.reducedFlashing)
        settings.calm.apply(out, scene.runtime().time.unscaledDeltaTime, scene.runtime().time.frameCount);
    else
        settings.calm.clear();
}

} // namespace eng
