// The runtime that the game runs in: the current scene, the clocks, the scheduler, tweens,
// random sources and the media systems, and the frame loop that drives them in a fixed order.
#pragma once

#include "engine/AdNetwork.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Notifications.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/PlayerSettings.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WebRequest.h"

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
    // Scene changes made by frames so far (benchmarks tell a loading frame from one of play).
    std::uint64_t sceneSwitches() const { return sceneSwitches_; }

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
    // Reminders: recorded only, unless the app installs the desktop's notifications (before the
    // first scene: a new service starts empty). Due ones fire with the scheduled calls of a frame,
    // on the platform's clock.
    Notifications& notifications() { return *notifications_; }
    void setNotifications(std::unique_ptr<Notifications> notifications);
    // The player's bindings and calm-screen switches (in memory until the window installs its own).
    PlayerSettings& playerSettings() { return *playerSettings_; }
    void setPlayerSettings(std::unique_ptr<PlayerSettings> settings);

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
    // Web requests on a worker; their answers arrive with the scheduled calls of a later frame.
    WebRequests web;

private:
    void switchScene();

    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<PlayerSettings> playerSettings_;
    // Before the scene: the networks outlive the components that listen to them.
    AdSettings adSettings_;
    std::unique_ptr<AdNetwork> adNetworks_[2];
    std::unique_ptr<Scene> scene_;
    std::string sceneName_;
    std::string pendingScene_;
    std::uint64_t sceneSwitches_ = 0;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    double accumulator_ = 0.0;
};

} // namespace eng
