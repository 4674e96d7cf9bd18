// Value tweens on scene objects: move (local or world), scale and alpha fades, with a delay, a
// named easing, an optional name (to stop it by), and a completion operation called by name.
#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;
class SceneObject;

// Anything with a colour alpha that a fade can drive (sprites, UI images and texts).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float a) = 0;
};

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring,
};

// Maps t in [0, 1] through the easing; every easing gives 0 at 0 and 1 at 1.
float applyEase(Ease ease, float t);
// "easeOutBounce", "linear", "easeInOutElastic", ... as the game's data names them.
bool parseEase(std::string_view name, Ease& out);

struct TweenOptions {
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    std::string name;              // stop by this name
    std::string onComplete;        // operation called by name when it ends
    ObjectHandle onCompleteTarget; // default: the tweened object
    bool hasCompleteArg = false;
    Value onCompleteArg;
    bool ignoreTimeScale = false; // menus that animate while the game is paused
    bool includeChildren = true;  // fades reach the children's colours too
};

class Tweens final {
public:
    enum class Kind : std::uint8_t { MoveLocal, MoveWorld, Scale, Alpha };

    Tweens();
    void setScene(Scene* scene) { scene_ = scene; }

    void moveLocal(SceneObject& o, Vec3 to, float duration, const TweenOptions& opts = {});
    void moveWorld(SceneObject& o, Vec3 to, float duration, const TweenOptions& opts = {});
    void scaleTo(SceneObject& o, Vec3 to, float duration, const TweenOptions& opts = {});
    void alphaTo(SceneObject& o, float to, float duration, const TweenOptions& opts = {});
    // Sets the alpha of the object's colour targets at once (no tween).
    static void setAlpha(SceneObject& o, float a, bool includeChildren = true);

    void stopByName(const SceneObject& o, std::string_view name);
    void stopAll(const SceneObject& o);
    void stopEverything();
    bool isTweening(const SceneObject& o) const;
    std::size_t activeCount() const;

    void pauseAll() { paused_ = true; }
    void resumeAll() { paused_ = false; }
    bool paused() const { return paused_; }

    void update(float scaledDelta, float unscaledDelta);

private:
    struct Tween {
        ObjectHandle target;
        Kind kind = Kind::MoveLocal;
        Vec3 from{};
        Vec3 to{};
        float duration = 0.f;
        float elapsed = 0.f; // counts the delay first (negative until it begins)
        bool begun = false;
        bool done = false;
        TweenOptions opts;
    };

    void add(SceneObject& o, Kind kind, Vec3 to, float duration, const TweenOptions& opts);
    static void applyValue(SceneObject& o, Kind kind, Vec3 v, bool includeChildren);
    static float currentAlpha(SceneObject& o);

    Scene* scene_ = nullptr;
    std::vector<Tween> tweens_;
    bool paused_ = false;
};

} // namespace eng
