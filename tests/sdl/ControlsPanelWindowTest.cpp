// The controls panel in the real window (offscreen), driven by SDL events as a player would:
// the mouse opens the options, the keyboard's Down and Enter open the panel, a click on fire's
// first key box and the F key bind it (settings.json holds it), a touch on the bat's box and
// Space ask which control keeps Space, Escape keeps it with fire, a pad's B closes the panel;
// after a relaunch F fires and Space no longer does.
#include "VirtualPad.h"

#include "app/AppHost.h"
#include "app/AppPrefs.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/UiButton.h"
#include "engine/UiLayout.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace relvano::app;
namespace fs = std::filesystem;

// Queues a key event as if it came from the keyboard; SDL copies it, so the local may go. Nothing
// reacts until a frame is stepped. Scancode and keycode are both filled in, the latter from the
// current layout, so the event is complete whichever one a reader uses.
void key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

// Runs whole window sessions one after another on the same data folder. A session builds its own
// Runtime, so a key binding reaches the next one through settings.json and not through memory.
class ControlsPanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        dataDir = fs::temp_directory_path() / ("relvano-controls-" + std::to_string(::getpid()));
        // A process that died before TearDown may have left a folder under the same id; old
        // bindings in it would spoil the first session.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // One window session on the saves folder; `play` drives it and returns "" or what failed.
    std::string
    session(const std::function<std::string(eng::Runtime&, const std::function<bool(float)>&)>& play) {
        // Local to the call, so the second session can't pass on bindings the first one left in
        // memory.
        eng::Runtime runtime;
        runtime.setPrefs(openPrefs(std::nullopt));
        runtime.prefs().setInt("save_kelmo_isDoneShowingIntro", 1);
        Options options;
        options.seed = 5;
        std::ostringstream err;
        if (!launchGame(runtime, options, RELVANO_SOURCE_DIR, err)) return err.str();
        eng::sdl::HostOptions host;
        host.contentDir = RELVANO_SOURCE_DIR;
        host.generatedDir = RELVANO_SOURCE_DIR;
        host.dataDir = dataDir;
        std::string failure;
        // Turns play's text into the driver's status: empty gives 0, anything else 1. The text
        // itself is kept for the caller.
        host.driver = [&](const std::function<bool(float)>& frame) {
            failure = play(runtime, frame);
            return failure.empty() ? 0 : 1;
        };
        const int status = eng::sdl::runWindowed(runtime, host);
        // A reason from play wins over the bare status. If the window ends with, say, 2 and play
        // gave no reason, the result is "the window ended with 2" instead of an empty string that
        // would read as success.
        if (failure.empty() && status != 0) failure = "the window ended with " + std::to_string(status);
        return failure;
    }

    // Looks at the condition before stepping and once more after the last frame; gives up early if
    // a frame reports false.
    static bool until(const std::function<bool(float)>& frame, const std::function<bool()>& done,
                      int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!frame(0.1f)) return false;
        }
        return done();
    }
    static void frames(const std::function<bool(float)>& frame, int n) {
        for (int i = 0; i < n; ++i)
            frame(1.f / 60.f);
    }
    // Where the showing button of a control is, in the window's pixels.
    static std::optional<SDL_Point> centreOf(eng::Runtime& rt, std::string_view control) {
        // Stays empty when no active button with that control can be placed, which callers report
        // as a missing button.
        std::optional<SDL_Point> at;
        rt.scene().forEachObject([&](eng::SceneObject& o) {
            auto* b = o.getComponent<eng::UiButton>();
            // Once a place is found the remaining objects are skipped, so the first match wins.
            // Inactive objects are passed over because a player could not click them.
            if (at || !b || b->control() != control || !o.activeInHierarchy()) return;
            eng::UiFrame f;
            float scale = 1.f;
            if (!eng::uiFrameOf(o, {1280.f, 720.f}, f, scale)) return;
            // The layout is worked out for a 1280 by 720 window, the same size touch() divides by;
            // the two must change together.
            const eng::Rect r = eng::canvasToScreen(eng::canvasRectOf(f), scale, 720.f);
            // Fractions are cut off: a box at x 100 with width 81 has its centre at 140.5 and
            // gives 140.
            at = SDL_Point{static_cast<int>(r.x + r.w / 2.f), static_cast<int>(r.y + r.h / 2.f)};
        });
        return at;
    }
    // Down and up are queued together, so the whole click is waiting when the next frame is
    // stepped.
    static void click(SDL_Point p) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
            SDL_PushEvent(&e);
        }
    }
    static void touch(SDL_Point p, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        // Down and up carry the same finger id, which makes them one touch.
        e.tfinger.fingerId = 3;
        // SDL gives finger positions as fractions of the window, not pixels: x 640 becomes 0.5,
        // and y 360 becomes 0.5.
        e.tfinger.x = static_cast<float>(p.x) / 1280.f;
        e.tfinger.y = static_cast<float>(p.y) / 720.f;
        SDL_PushEvent(&e);
    }
    // Reads the file afresh on each call. Parsing with exceptions off turns a missing or broken
    // file into a discarded value, which is no object, so the result is null and the comparison
    // with the expected keys fails with a message instead of a throw.
    nlohmann::json fireKeys() {
        std::ifstream in(dataDir / "settings.json");
        const nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
        return s.is_object() && s.contains("bindings") ? s["bindings"]["fire"] : nlohmann::json();
    }

    fs::path dataDir;
};

TEST_F(ControlsPanelWindow, RemapFireToFThenFFiresAfterARelaunch) {
    // The return type is written out because the lambda returns both literals and std::string,
    // which could not be deduced as one type.
    const std::string first =
        session([&](eng::Runtime& rt, const std::function<bool(float)>& frame) -> std::string {
            auto showing = [&](const char* c) { return rt.input.hasListener(c); };
            if (!until(frame, [&] { return showing("start"); })) return "the main menu never showed";
            auto options = centreOf(rt, "options");
            if (!options) return "no options button";
            click(*options);
            frames(frame, 2);
            if (!showing("optionsClose")) return "a click on the options button did not open them";
            // Down four times marks CONTROLS (like us, website, more games, controls); Enter presses it.
            for (int i = 0; i < 4; ++i) {
                key(SDL_SCANCODE_DOWN, true);
                key(SDL_SCANCODE_DOWN, false);
                // One frame per press, so the mark has moved before the next Down arrives.
                frames(frame, 1);
            }
            key(SDL_SCANCODE_RETURN, true);
            key(SDL_SCANCODE_RETURN, false);
            frames(frame, 2);
            if (!showing("controlsClose")) return "Down and Enter did not open the controls panel";

            auto fireBox = centreOf(rt, "bindFire1");
            if (!fireBox) return "no key box for fire";
            click(*fireBox);
            frames(frame, 2);
            // Checked before F is sent; if the box were not waiting, F would be an ordinary key
            // press and the later failure would be harder to place.
            if (!rt.input.capturingKey()) return "a click on fire's key box did not wait for a key";
            key(SDL_SCANCODE_F, true);
            key(SDL_SCANCODE_F, false);
            frames(frame, 2);
            // The first box takes F in place of Space, and J stays in the second. The file is read
            // while the window is still open, so the change must be written when it is made and
            // not on exit.
            if (fireKeys() != nlohmann::json::array({"F", "J"}))
                return "settings.json does not hold F for fire: " + fireKeys().dump();

            // A key in use: a touch on the bat's box, then J (still fire's).
            auto batBox = centreOf(rt, "bindBat1");
            if (!batBox) return "no key box for the bat";
            // Unlike click(), the finger stays down for a frame before it lifts.
            touch(*batBox, true);
            frames(frame, 1);
            touch(*batBox, false);
            frames(frame, 2);
            if (!rt.input.capturingKey()) return "a touch on the bat's key box did not wait for a key";
            // J is used because it is still bound to fire; Space was freed when F took its box.
            key(SDL_SCANCODE_J, true);
            key(SDL_SCANCODE_J, false);
            frames(frame, 2);
            // Both answers must be on offer before one is given.
            if (!showing("conflictKeepNew") || !showing("conflictKeepOld"))
                return "binding fire's J to the bat did not ask which control keeps it";
            key(SDL_SCANCODE_ESCAPE, true); // Escape: the key stays where it was
            key(SDL_SCANCODE_ESCAPE, false);
            frames(frame, 2);
            if (showing("conflictKeepOld")) return "Escape did not answer the question";
            if (fireKeys() != nlohmann::json::array({"F", "J"})) return "keeping J with fire changed it";

            // A pad closes the panel (B), then the options.
            VirtualPad pad;
            if (!pad.attach()) return std::string("no virtual joystick: ") + SDL_GetError();
            // Frames after attaching give the host a chance to take up the new pad before B is
            // pressed.
            frames(frame, 2);
            pad.button(SDL_CONTROLLER_BUTTON_B, true);
            frames(frame, 2);
            pad.button(SDL_CONTROLLER_BUTTON_B, false);
            frames(frame, 2);
            // B must close one layer only: the controls panel goes and the options under it stay.
            // The result is kept so that the pad is detached whether or not it passed.
            const bool closed = !showing("controlsClose") && showing("optionsClose");
            pad.detach();
            if (!closed) return "the pad's B did not close the controls panel";
            return "";
        });
    // Stops here on failure, since the second session only makes sense once F has been saved for
    // fire.
    ASSERT_EQ(first, "");

    const std::string second =
        session([&](eng::Runtime& rt, const std::function<bool(float)>& frame) -> std::string {
            if (!until(frame, [&] { return rt.input.hasListener("start"); }))
                return "the main menu never showed";
            // Nothing has been marked in this session, so Enter presses the main menu's own
            // button, start.
            key(SDL_SCANCODE_RETURN, true);
            key(SDL_SCANCODE_RETURN, false);
            if (!until(frame, [&] { return rt.input.hasListener("fire"); }))
                return "Enter did not start the run";
            key(SDL_SCANCODE_F, true);
            frames(frame, 2);
            if (!rt.input.isHeld("fire")) return "F does not fire after the relaunch";
            key(SDL_SCANCODE_F, false);
            frames(frame, 2);
            // Fire must be free again before Space is tried, or F's hold would be taken for
            // Space's.
            if (rt.input.isHeld("fire")) return "letting go of F kept fire held";
            key(SDL_SCANCODE_SPACE, true);
            frames(frame, 2);
            // Kept in a local so that Space is released before the verdict.
            const bool spaceFires = rt.input.isHeld("fire");
            key(SDL_SCANCODE_SPACE, false);
            frames(frame, 2);
            if (spaceFires) return "Space still fires, though F took its place";
            return "";
        });
    EXPECT_EQ(second, "");
}

} // namespace

namespace {

// The window writes every change to settings.json at once, except a replay's: a replayed controls
// panel plays the same, but the player's file keeps what the player chose.
TEST(WindowSettingsFile, ChangesAreWrittenAtOnceExceptAReplays) {
    // Needs no window: WindowSettings objects are driven directly and the file is read back after
    // the changes.
    const fs::path dir =
        fs::temp_directory_path() / ("relvano-window-settings-" + std::to_string(::getpid()));
    // The folder is not created again here, so the first write has to make it.
    fs::remove_all(dir);
    const fs::path file = dir / "settings.json";
    eng::sdl::SdlInput input(eng::Settings::defaults());
    // Loads from disk on each call, so it shows what was written and not what an object holds in
    // memory.
    auto fireOnDisk = [&] { return eng::Settings::load(file).bindings.at("fire"); };
    eng::KeyMap keys = eng::Settings::defaults().bindings;

    eng::sdl::WindowSettings live(eng::Settings::defaults(), file, input);
    keys["fire"] = {"F", "J"};
    live.setBindings(keys);
    EXPECT_EQ(fireOnDisk(), (std::vector<std::string>{"F", "J"}));
    live.setReducedFlashing(true);
    EXPECT_TRUE(eng::Settings::load(file).reducedFlashing);

    // The last argument makes this a replay's settings. It starts from the file live wrote, so
    // fire is F and J on disk before the replay changes it.
    eng::sdl::WindowSettings replay(eng::Settings::load(file), file, input, true);
    keys["fire"] = {"G"};
    replay.setBindings(keys);
    replay.setSteadyScreen(true);
    // The replay's own copy does take G, so the replayed panel behaves as it did when played.
    EXPECT_EQ(replay.current().bindings.at("fire"), std::vector<std::string>{"G"});
    replay.setFullscreen(true); // the window's own switch is the player's, even in a replay
    // An explicit save must not let the replay's choices out either. Afterwards the file still has
    // F and J and no steady screen, while fullscreen has changed.
    replay.save();
    const eng::Settings onDisk = eng::Settings::load(file);
    EXPECT_EQ(onDisk.bindings.at("fire"), (std::vector<std::string>{"F", "J"}));
    EXPECT_FALSE(onDisk.steadyScreen);
    EXPECT_TRUE(onDisk.fullscreen);
    fs::remove_all(dir);
}

} // namespace
