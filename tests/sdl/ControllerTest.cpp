// A game controller in the real window (offscreen): SDL's virtual joystick, attached as a game
// controller while the game runs, presses each control through the host's own event path; the
// menus answer Start and A; unplugging it mid-run lets go of whatever it held; plugging it back
// in works again.
#include "VirtualPad.h"

#include "app/AppHost.h"
#include "app/AppPrefs.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace relvano::app;

// Holds the game's runtime and the host options while a scripted driver plays one long session.
// SetUp launches the game into the runtime and fills in the folders; the test then adds a driver
// and hands both to runWindowed, which calls the driver with a function that steps one frame. Pad
// changes go in between frames, and the checks read runtime.input afterwards, so a change needs a
// frame before it can be seen.
class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        // The SDL variables are set before runWindowed is called, so they are in place for the
        // window it opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // An offscreen window never has the focus; SDL drops pad input to unfocused windows.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        runtime.setPrefs(openPrefs(std::nullopt));
        runtime.prefs().setInt("save_kelmo_isDoneShowingIntro", 1);
        Options options;
        options.seed = 3;
        std::ostringstream err;
        ASSERT_TRUE(launchGame(runtime, options, RELVANO_SOURCE_DIR, err)) << err.str();
        host.contentDir = RELVANO_SOURCE_DIR;
        host.generatedDir = RELVANO_SOURCE_DIR;
        // The process id keeps test processes running at the same time out of each other's saves.
        host.dataDir = std::filesystem::temp_directory_path() / ("relvano-pad-" + std::to_string(::getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(host.dataDir); }

    // Long frames until `done` holds (at most `limit` frames); false when it never did.
    static bool until(const std::function<bool(float)>& frame, const std::function<bool()>& done,
                      int limit = 300) {
        // The condition is tested before a frame is stepped, so one that already holds costs no
        // frame. The default limit gives 300 × 0.1 = 30 seconds of game time, and the last frame's
        // effect is still seen by the check after the loop.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            // A frame that reports false ends the wait at once, without another look at the
            // condition.
            if (!frame(0.1f)) return false;
        }
        return done();
    }

    eng::Runtime runtime;
    eng::sdl::HostOptions host;
};

TEST_F(Controller, EveryButtonAndStickDirectionDoesItsControlAndHotPlugIsHandled) {
    std::string failure;
    // Runs inside runWindowed. Capturing by reference is fine because failure and the fixture
    // outlive that call.
    host.driver = [&](const std::function<bool(float)>& frame) {
        // Stores the reason and gives the driver's failing status, so a step can stop the session
        // with one return. GoogleTest's ASSERT macros can't do this here: they return void and the
        // driver returns int.
        auto fail = [&](const std::string& why) {
            failure = why;
            return 1;
        };
        // Lists the declared controls that have a listener, which tells from the failure message
        // which screen the game was stuck on.
        auto showing = [&] {
            std::string out;
            for (const std::string& c : runtime.input.declaredControls())
                if (runtime.input.hasListener(c)) out += c + " ";
            return out;
        };
        VirtualPad pad;
        if (!pad.attach()) return fail(std::string("no virtual joystick: ") + SDL_GetError());
        // The main menu answers Start.
        if (!until(frame, [&] { return runtime.input.hasListener("start"); }))
            return fail("the main menu never showed");
        // The press spans two frames, so the game runs while Start is down before it goes up
        // again.
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        frame(1.f / 60.f);
        frame(1.f / 60.f);
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        // A listener on fire is the sign that the run has begun; the button cases below need it.
        if (!until(frame, [&] { return runtime.input.hasListener("fire"); }))
            return fail("Start on the main menu did not start the run; showing: " + showing());

        struct ButtonCase {
            SDL_GameControllerButton button;
            const char* control;
        };
        // Two buttons may share a control, as A and the right shoulder do for fire, so the cases
        // run one at a time with a release in between.
        const ButtonCase buttons[] = {
            {SDL_CONTROLLER_BUTTON_A, "fire"},         {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "fire"},
            {SDL_CONTROLLER_BUTTON_B, "bat"},          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "bat"},
            {SDL_CONTROLLER_BUTTON_X, "injection"},    {SDL_CONTROLLER_BUTTON_Y, "mask"},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
        };
        for (const ButtonCase& c : buttons) {
            pad.button(c.button, true);
            frame(1.f / 60.f);
            frame(1.f / 60.f);
            if (!runtime.input.isHeld(c.control))
                return fail(std::string("button ") + SDL_GameControllerGetStringForButton(c.button) +
                            " did not hold " + c.control);
            pad.button(c.button, false);
            frame(1.f / 60.f);
            frame(1.f / 60.f);
            // Without this check, a fire left held by A would let the right shoulder's case pass
            // without doing anything.
            if (runtime.input.isHeld(c.control))
                return fail(std::string("releasing ") + SDL_GameControllerGetStringForButton(c.button) +
                            " did not let go of " + c.control);
        }
        // SDL axes run from -32768 to 32767, so 30000 is about 92% of full travel. Only the first
        // pair names its type; the list's element type is deduced from it.
        for (const auto& [value, control] :
             {std::pair<Sint16, const char*>{-30000, "left"}, {30000, "right"}}) {
            pad.axis(SDL_CONTROLLER_AXIS_LEFTX, value);
            frame(1.f / 60.f);
            frame(1.f / 60.f);
            if (!runtime.input.isHeld(control)) return fail(std::string("the stick did not hold ") + control);
            pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
            frame(1.f / 60.f);
            frame(1.f / 60.f);
            if (runtime.input.isHeld(control)) return fail(std::string("centring the stick kept ") + control);
        }

        // Unplugged while the stick and A are held: both are let go.
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        frame(1.f / 60.f);
        frame(1.f / 60.f);
        // Checked before unplugging, so that finding both controls free afterwards proves the
        // unplugging let them go.
        if (!runtime.input.isHeld("right") || !runtime.input.isHeld("fire"))
            return fail("the held pad did not hold");
        // Neither the stick nor A is released first; the detach alone has to free them.
        pad.detach();
        frame(1.f / 60.f);
        frame(1.f / 60.f);
        if (runtime.input.isHeld("right") || runtime.input.isHeld("fire"))
            return fail("unplugging the pad kept its controls held");

        // Plugged back in mid-run: it answers again; Start pauses, A presses the pause screen's button.
        VirtualPad again;
        if (!again.attach()) return fail("re-attaching failed");
        frame(1.f / 60.f);
        again.button(SDL_CONTROLLER_BUTTON_START, true);
        frame(1.f / 60.f);
        frame(1.f / 60.f);
        again.button(SDL_CONTROLLER_BUTTON_START, false);
        if (!until(frame, [&] { return runtime.input.hasListener("resume"); }))
            return fail("Start on the plugged-in-again pad did not pause");
        // During play A means fire; with the pause screen in front it has to press resume instead.
        again.button(SDL_CONTROLLER_BUTTON_A, true);
        frame(1.f / 60.f);
        frame(1.f / 60.f);
        again.button(SDL_CONTROLLER_BUTTON_A, false);
        // The pause screen's listener going away shows that the press was taken.
        if (!until(frame, [&] { return !runtime.input.hasListener("resume"); }))
            return fail("A on the pause screen did not press its button");
        again.detach();
        return 0;
    };
    // The reason is streamed only when the status is not 0, after the session has ended, so it
    // holds what the driver stored.
    EXPECT_EQ(eng::sdl::runWindowed(runtime, host), 0) << failure;
    EXPECT_EQ(failure, "");
}

} // namespace
