// The game's toolbox of class-level helpers: random numbers with both ends included, shuffles
// that move every element, position / scale / rotation setters that flatten depth to 0, the
// tween shortcuts with the game's easing names, and the 0-255 colour helpers (factor 0.0039).
#pragma once

#include "engine/Math.h"
#include "engine/Tween.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Describer;
class Random;
class SceneObject;
class Sprite;
class StateAnimator;
class Transform;
class UiImage;
class UiRect;
class UiText;
} // namespace eng

namespace relvano {

class kelmoTools final {
public:
    kelmoTools() = delete;

    // The name the console and scenario scripts use (call kelmoTools.randomInt 1 5).
    static constexpr std::string_view kClassName = "kelmoTools";
    static void describe(eng::Describer& d);
    // Makes the class-level operations reachable by name; safe to call more than once.
    static void registerClass();

    // The game's rule generator (the current runtime's; a fixed fallback outside any runtime).
    static eng::Random& rules();

    // Both bounds included. With min > max the result lies in [max + 1, min] (exactly min when
    // min is max + 1): the spawn director relies on that range.
    static int randomInt(int min, int max);
    static float randomDecimal(float min, float max);
    // The same draws from the cosmetic source, for gore that never changes a run's outcome
    // (min outside any runtime).
    static int cosmeticInt(int min, int max);
    static float cosmeticDecimal(float min, float max);

    // Every element leaves its place (for i = n-1 .. 1, swap with j drawn from 0 .. i-1).
    template <class T> static void shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i-- > 1;) {
            const std::size_t j = static_cast<std::size_t>(randomInt(0, static_cast<int>(i) - 1));
            std::swap(items[i], items[j]);
        }
    }
    static void RandomizeStringArray(std::vector<std::string>& a) { shuffle(std::span(a)); }
    static void RandomizeIntArray(std::vector<int>& a) { shuffle(std::span(a)); }
    static void RandomizeAudioClip(std::vector<std::string>& clips) { shuffle(std::span(clips)); }
    static void RandomizeStringArrayList(std::vector<std::string>& l) { shuffle(std::span(l)); }
    static void RandomizeIntArrayList(std::vector<int>& l) { shuffle(std::span(l)); }

    static void DeactivateAllSceneObjects(std::span<eng::SceneObject* const> objects);
    static void ActivateAllSceneObjects(std::span<eng::SceneObject* const> objects);
    static void DeactivateAllGameObjChildren(eng::SceneObject& o);

    // Orthographic half-height that fits the car's width on a screen of this aspect (w / h).
    static float autoAdjustCameraSize(float aspect) { return 10.277f / aspect; }
    static float autoAdjustCameraSizeIPAD(float aspect) { return 3.75f / aspect; }
    static void InitializeAutoAdjustCamera(const std::string& centerPoint);
    static void InitializeAutoAdjustCameraIPAD(const std::string& centerPoint);

    static bool checkInternet();

    // 0-255 channels to the 0-1 colour the game uses: each times 0.0039 (not 1/255, so white
    // comes out a shade grey). changeSpriteColor ignores the alpha argument and is opaque.
    static constexpr float kColorFactor = 0.0039f;
    struct Rgba {
        float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
        constexpr bool operator==(const Rgba&) const = default;
    };
    static constexpr Rgba spriteColorFromBytes(float r, float g, float b, float /*a*/) {
        return {r * kColorFactor, g * kColorFactor, b * kColorFactor, 1.f};
    }
    static constexpr Rgba uiColorFromBytes(float r, float g, float b, float a) {
        return {r * kColorFactor, g * kColorFactor, b * kColorFactor, a * kColorFactor};
    }
    static void changeSpriteColor(float r, float g, float b, float a, eng::Sprite& sprite);
    static void changeColorImage(float r, float g, float b, float a, eng::UiImage& image);
    static void changeTextColor(float r, float g, float b, float a, eng::UiText& text);
    // Channels 0-1, straight onto the object's sprite.
    static void changeSceneObjectColor(eng::SceneObject& o, float r, float g, float b, float a);

    // Frame 1..7 of a seven-frame state at this normalized time (whole loops ignored).
    static int frameOfSevenFrameState(float normalizedTime);
    static int getCurrentFrameOfAnimator(const eng::StateAnimator& animator);

    // Calls functionName on the target after delay seconds of game time, through a tween of
    // no length whose completion is that name.
    static void delayCall(float delay, const std::string& functionName, eng::SceneObject& target);
    static void fadeAlpha(eng::SceneObject& o, float time, float amount, float delay,
                          const std::string& tweenName);
    static void fadeAlphaImage(eng::SceneObject& o, float time, float amount);
    static void tweenScale(eng::SceneObject& o, float time, float scaleX, float scaleY, float delay,
                           std::string_view easeType, bool isEaseOut, const std::string& itsName);
    static void tweenPosition(eng::SceneObject& o, float time, float x, float y, float delay,
                              std::string_view easeType, bool isEaseOut, bool isLocal,
                              const std::string& tweenName);
    // "elastic", "bounce", "circ", "expo" in or out; anything else is linear.
    static eng::Ease easeFor(std::string_view easeType, bool isEaseOut);

    static void followSceneObject2d(eng::Transform& own, const eng::Transform& target, float speed);

    // A copy of the named template at pos (or where the template puts it when hasTheSamePos),
    // unparented / under parent.
    static eng::SceneObject* addChild(std::string_view templateName, bool hasTheSamePos, eng::Vec2 pos);
    static eng::SceneObject* addChildToParent(std::string_view templateName, eng::SceneObject& parent,
                                              bool hasTheSamePos, eng::Vec2 pos);
    static void setSceneObjectParentToDefault(eng::SceneObject& o);

    // Enables or disables every 2D collider on the object (the car has no 3D colliders).
    static void disableEnableColliders(bool active, eng::SceneObject& o);
    static void disableEnableColliders2D(bool active, eng::SceneObject& o);

    static void moveSceneObjectX(eng::SceneObject& o, float value);
    static void moveSceneObjectY(eng::SceneObject& o, float value);
    static void moveTransformX(eng::Transform& t, float value);
    static void moveTransformY(eng::Transform& t, float value);
    static void setTransformX(eng::Transform& t, float x);
    static void setTransformY(eng::Transform& t, float y);
    static void setTransformXY(eng::Transform& t, float x, float y);
    static void setSceneObjectX(eng::SceneObject& o, float x, bool isLocal);
    static void setSceneObjectY(eng::SceneObject& o, float y, bool isLocal);
    static void setSceneObjectXY(eng::SceneObject& o, float x, float y, bool isLocal);
    static void setScaleX(eng::SceneObject& o, float x);
    static void setScaleY(eng::SceneObject& o, float y);
    static void setScaleXY(eng::SceneObject& o, float x, float y);
    static void rotate2d(float degrease, eng::SceneObject& o);
    static void resetRotationToZero(eng::SceneObject& o);

    // UI rectangles; positions are the pivot's, sizes in canvas units.
    static void uiCanvas_SetDefaultScale(eng::UiRect& r);
    static void uiCanvas_SetPivotAndAnchors(eng::UiRect& r, eng::Vec2 aVec);
    static eng::Vec2 uiCanvas_GetSize(const eng::UiRect& r);
    static float uiCanvas_GetWidth(const eng::UiRect& r) { return uiCanvas_GetSize(r).x; }
    static float uiCanvas_GetHeight(const eng::UiRect& r) { return uiCanvas_GetSize(r).y; }
    static void uiCanvas_SetPositionOfPivot(eng::UiRect& r, eng::Vec2 newPos);
    static void uiCanvas_SetLeftBottomPosition(eng::UiRect& r, eng::Vec2 newPos);
    static void uiCanvas_SetLeftTopPosition(eng::UiRect& r, eng::Vec2 newPos);
    static void uiCanvas_SetRightBottomPosition(eng::UiRect& r, eng::Vec2 newPos);
    static void uiCanvas_SetRightTopPosition(eng::UiRect& r, eng::Vec2 newPos);
    // Grows or shrinks the rectangle about its pivot.
    static void uiCanvas_SetSize(eng::UiRect& r, eng::Vec2 newSize);
    static void uiCanvas_SetWidth(eng::UiRect& r, float newSize);
    static void uiCanvas_SetHeight(eng::UiRect& r, float newSize);
};

} // namespace relvano
