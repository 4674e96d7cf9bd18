// The runtime that the game runs in: the current scene, the clocks, the scheduler, tweens,
// random sources and the media systems, and the frame loop that drives them in a fixed order.
#pragma once

#include "engine/AdNetwork.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Runtime final {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // The runtime the game code on this thread runs in (class-level helpers reach the random
    // source and the clocks through it). Set by the constructor, cleared by the destructor.
    static Runtime* current();

    Scene& scene() { return *scene_; }
    const std::string& sceneName() const { return sceneName_; }

    void registerScene(std::string_view name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Builds the named scene now (used at launch).
    bool startScene(std::string_view name);
    // Switches scenes at the end of the current frame.
    void loadScene(std::string_view name);

    // Asks the renderer to let go of the art it rasterized (pictures that are gone stay gone;
    // shown ones are drawn again from their files).
    void releaseUnusedArt() { ++render.artReleases; }

    // One frame of the given real length (capped at Time::kMaxUnscaledDelta).
    void frame(float unscaledDelta);
    // Reseeds both random sources (the cosmetic one from a derived seed).
    void seed(std::uint64_t seed);

    // The player's stored progress: in memory until the app installs the file store.
    PrefsStore& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<PrefsStore> prefs);
    Platform& platform() { return *platform_; }
    void setPlatform(std::unique_ptr<Platform> platform);

    // The two advertising networks: the first (banner, interstitial) and the second (its own
    // interstitial, the rewarded advert). Local stand-ins until the app installs others.
    enum class AdSlot { First = 0, Second = 1 };
    AdNetwork& adNetwork(AdSlot slot) { return *adNetworks_[static_cast<int>(slot)]; }
    void setAdNetwork(AdSlot slot, std::unique_ptr<AdNetwork> network);
    // The player's advert settings, handed to both networks.
    const AdSettings& adSettings() const { return adSettings_; }
    void setAdSettings(AdSettings settings);

    Time time;
    Random random;
    Random cosmeticRandom;
    Scheduler scheduler;
    Tweens tweens;
    PhysicsWorld physics;
    AnimationSystem animations;
    Input input;
    Audio audio;
    RenderSettings render;

private:
    void switchScene();

    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Platform> platform_;
    // Before the scene: the networks outlive the components that listen to them.
    AdSettings adSettings_;
    std::unique_ptr<AdNetwork> adNetworks_[2];
    std::unique_ptr<Scene> scene_;
    std::string sceneName_;
    std::string pendingScene_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    double accumulator_ = 0.0;
};

} // namespace eng
