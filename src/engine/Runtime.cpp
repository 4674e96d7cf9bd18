/*
 * Drives the game a frame at a time and owns the services it runs on. A frame sets the clocks
 * first, then goes through input, fixed physics steps, starts and updates, scheduled calls, tweens
 * and animations. Destruction and a requested scene change come last, when no component loop is
 * running. loadScene only records a name, and switchScene later empties the scene and calls the
 * builder registered under it.
 */
#include "engine/Runtime.h"

#include "engine/Log.h"

#include <algorithm>

namespace eng {
namespace {
Runtime* gCurrent = nullptr;
}

Runtime::Runtime()
    : random(1), cosmeticRandom(0x9e3779b97f4a7c15ULL), prefs_(std::make_unique<MemoryPrefs>()),
      platform_(std::make_unique<Platform>()), notifications_(std::make_unique<Notifications>()),
      playerSettings_(std::make_unique<PlayerSettings>()) {
    adNetworks_[0] = std::make_unique<LocalAdNetwork>("first network");
    adNetworks_[1] = std::make_unique<LocalAdNetwork>("second network");
    scene_ = std::make_unique<Scene>(*this);
    tweens.setScene(scene_.get());
    playerSettings_->attach(&render);
    gCurrent = this;
}

Runtime::~Runtime() {
    // Pending calls and tweens go before the objects they may refer to. The scene goes while this
    // runtime is still the current one and before the last save, so component destructors can
    // still reach both.
    scheduler.clear();
    tweens.stopEverything();
    tweens.setScene(nullptr);
    scene_.reset();
    // The file store writes what is left at exit.
    if (prefs_) prefs_->save();
    // A runtime made later has already taken the place of current and keeps it.
    if (gCurrent == this) gCurrent = nullptr;
}

Runtime* Runtime::current() {
    return gCurrent;
}

void Runtime::registerScene(std::string_view name, SceneBuilder builder) {
    builders_.insert_or_assign(std::string(name), std::move(builder));
}

bool Runtime::hasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

bool Runtime::startScene(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::error("no scene named " + std::string(name));
        return false;
    }
    // Set before the builder runs, so code called from it already sees the new scene's name.
    // Objects already in the scene are left alone; switchScene does the clearing.
    sceneName_ = name;
    it->second(*scene_);
    return true;
}

void Runtime::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("no scene named " + std::string(name));
        return;
    }
    // A later call in the same frame replaces this name, so the last request wins.
    pendingScene_ = name;
}

void Runtime::setPrefs(std::unique_ptr<PrefsStore> prefs) {
    if (prefs_) prefs_->save();
    // Null falls back to a store in memory, which keeps prefs_ usable without checks.
    prefs_ = prefs ? std::move(prefs) : std::make_unique<MemoryPrefs>();
}

void Runtime::setPlatform(std::unique_ptr<Platform> platform) {
    platform_ = platform ? std::move(platform) : std::make_unique<Platform>();
}

void Runtime::setNotifications(std::unique_ptr<Notifications> notifications) {
    notifications_ = notifications ? std::move(notifications) : std::make_unique<Notifications>();
}

void Runtime::setPlayerSettings(std::unique_ptr<PlayerSettings> settings) {
    // The outgoing settings let go of render before the new ones attach to it.
    if (playerSettings_) playerSettings_->attach(nullptr);
    playerSettings_ = settings ? std::move(settings) : std::make_unique<PlayerSettings>();
    playerSettings_->attach(&render);
}

void Runtime::setAdNetwork(AdSlot slot, std::unique_ptr<AdNetwork> network) {
    auto& held = adNetworks_[static_cast<int>(slot)];
    held = network
               ? std::move(network)
               : std::make_unique<LocalAdNetwork>(slot == AdSlot::First ? "first network" : "second network");
    // Configured at once, so a network installed after setAdSettings still gets the settings.
    held->configure(adSettings_);
}

void Runtime::setAdSettings(AdSettings settings) {
    adSettings_ = std::move(settings);
    for (auto& n : adNetworks_)
        n->configure(adSettings_);
}

void Runtime::switchScene() {
    std::string next = std::move(pendingScene_);
    // Emptied before anything is destroyed or built: a loadScene call made by a hook or the
    // builder then stays pending and is served at the end of the next frame.
    pendingScene_.clear();
    ++sceneSwitches_;
    // On the saving worker where there is one: the switch is a frame of its own to hold up.
    prefs_->saveSoon();
    scene_->clearForSceneChange();
    startScene(next);
}

void Runtime::seed(std::uint64_t s) {
    random.setSeed(s);
    // The XOR with a non-zero constant means the two sources are never given the same seed.
    cosmeticRandom.setSeed(s ^ 0x9e3779b97f4a7c15ULL);
}

void Runtime::frame(float unscaledDelta) {
    const float real = std::clamp(unscaledDelta, 0.f, Time::kMaxUnscaledDelta);
    // A zero or negative timeScale stops game time while real time runs on. With no cap reached,
    // 0.02 s at scale 0.5 adds 0.01 to time and 0.02 to unscaledTime.
    const float scale = time.timeScale > 0.f ? std::min(time.timeScale, Time::kMaxTimeScale) : 0.f;
    const float scaled = real * scale;
    time.unscaledDeltaTime = real;
    time.unscaledTime += real;
    time.deltaTime = scaled;
    time.time += scaled;
    ++time.frameCount;
    // Everything scheduled during this frame counts its delay from the frame's game time.
    scheduler.setNow(time.time);
    Scene& s = *scene_;

    // 1. input events reach the controls, and the advert networks' answers their listeners
    input.dispatch(s);
    for (auto& n : adNetworks_)
        n->update();
    // Clears the flag however the frame is left, even by an exception.
    struct InsideFrame {
        Input& input;
        explicit InsideFrame(Input& i) : input(i) { input.setInsideFrame(true); }
        ~InsideFrame() { input.setInsideFrame(false); }
        InsideFrame(const InsideFrame&) = delete;
        InsideFrame& operator=(const InsideFrame&) = delete;
    } inside(input);

    // 2. physics steps on scaled time
    s.runStarts();
    // Time short of a whole step carries over: 0.05 s with a step of 0.02 runs two steps and
    // leaves 0.01 for the next frame.
    accumulator_ += scaled;
    const double fixed = time.fixedDeltaTime;
    int steps = 0;
    // The small tolerance keeps rounding from putting off a step that is due. It can leave the
    // remainder just below zero, which is reset after the loop.
    while (accumulator_ + 1e-9 >= fixed) {
        // Past the cap the time still owed is thrown away, so a slow frame slows the game instead
        // of giving the next frame even more steps.
        if (++steps > Time::kMaxFixedStepsPerFrame) {
            accumulator_ = 0.0;
            break;
        }
        accumulator_ -= fixed;
        time.fixedTime += fixed;
        // Code in a fixed step reads the step's length from deltaTime; the frame's own value is
        // put back after the loop.
        time.deltaTime = time.fixedDeltaTime;
        time.inFixedStep = true;
        // Colliders that came up since the last step (a bullet at the muzzle) are tested where
        // they appeared, before this step moves them.
        physics.overlapNewColliders(s);
        s.runFixedUpdates();
        physics.step(s, time.fixedDeltaTime);
        time.inFixedStep = false;
        ++time.fixedStepCount;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    time.deltaTime = scaled;

    // 3. start, then update
    s.runStarts();
    s.runUpdates();

    // 4. due scheduled calls
    scheduler.run(s, time.time);
    web.deliver(time.frameCount);
    if (notifications_->hasPending()) notifications_->fireDue(platform_->clock().now());

    // 5. tweens, then animations
    tweens.update(scaled, real);
    animations.advance(s, scaled);
    audio.update(real);

    // 6. deferred destruction, then a pending scene change
    s.flushDestroyed();
    if (!pendingScene_.empty()) switchScene();
    prefs_->tick(time.unscaledTime);
}

} // namespace eng
