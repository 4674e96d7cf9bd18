#include "engine/sdl/SdlHost.h"

#include "engine/sdl/MenuKeys.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/Ui.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlInput.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>

namespace eng::sdl {
namespace {

struct SdlSession {
    bool ok = false;
    SdlSession() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
        if (!ok) Log::error(std::string("cannot start the window system: ") + SDL_GetError());
    }
    ~SdlSession() { SDL_Quit(); }
};

void savePng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0)
        Log::info("screenshot saved to " + path);
    else
        Log::error("could not save the screenshot to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
}

class Console final {
public:
    bool open = false;
    std::string input;
    std::deque<std::string> lines;

    void print(const std::string& text) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        while (lines.size() > 200)
            lines.pop_front();
    }
};

// What a menu key does in this event: true when it was one (a focus move, or a control to tap
// in `tap`); false leaves the event to the key bindings.
bool menuKey(Runtime& rt, MenuFocus& focus, const SDL_Event& e, std::string& tap) {
    tap.clear();
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Scancode code = e.key.keysym.scancode;
        if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)
            tap = focus.submit(rt.input);
        else if (code == SDL_SCANCODE_ESCAPE)
            tap = menuControlFor(rt.input, MenuKey::Back);
        else if (code == SDL_SCANCODE_UP || code == SDL_SCANCODE_DOWN || code == SDL_SCANCODE_TAB)
            return focus.move(rt.input, code == SDL_SCANCODE_UP ? -1 : 1);
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        const Uint8 b = e.cbutton.button;
        if (b == SDL_CONTROLLER_BUTTON_A || b == SDL_CONTROLLER_BUTTON_START)
            tap = focus.submit(rt.input);
        else if (b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_BACK)
            tap = menuControlFor(rt.input, MenuKey::Back);
        else if (b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_DOWN)
            return focus.move(rt.input, b == SDL_CONTROLLER_BUTTON_DPAD_UP ? -1 : 1);
    }
    return !tap.empty();
}

// Tints the focused button's picture so the keyboard's and the pad's choice shows.
class FocusMark {
public:
    void show(Runtime& rt, std::string_view control) {
        SceneObject* marked = rt.scene().resolve(marked_);
        UiButton* want = nullptr;
        if (!control.empty())
            rt.scene().forEachObject([&](const SceneObject& o) {
                if (want || !o.activeInHierarchy()) return;
                if (auto* b = const_cast<SceneObject&>(o).getComponent<UiButton>();
                    b && b->control() == control)
                    want = b;
            });
        SceneObject* target = want ? &want->gameObject() : nullptr;
        if (target == marked) return;
        if (marked)
            if (auto* img = marked->getComponent<UiImage>()) img->color = original_;
        marked_ = {};
        if (!target) return;
        if (auto* img = target->getComponent<UiImage>()) {
            original_ = img->color;
            img->color = {1.f, 0.82f, 0.45f, original_.a};
            marked_ = target->handle();
        }
    }

private:
    ObjectHandle marked_;
    Color original_ = Color::white();
};

} // namespace

void useSoftwareWhenOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "offscreen") return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The picture stays in memory: by default SDL would hand each finished frame to an OpenGL
    // texture (drawn by Mesa's software rasterizer there), which costs a third of a frame and
    // shows nothing to anyone.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

int runWindowed(Runtime& rt, const HostOptions& options) {
    SdlSession session;
    if (!session.ok) return 1;

    const std::filesystem::path settingsFile = options.dataDir / "settings.json";
    Settings settings = Settings::load(settingsFile, [](std::string_view key) {
        return SDL_GetScancodeFromName(std::string(key).c_str()) != SDL_SCANCODE_UNKNOWN;
    });
    rt.render.steadyScreen = settings.steadyScreen;
    rt.render.reducedFlashing = settings.reducedFlashing;
    for (const auto& [page, address] : settings.pages)
        rt.platform().setAddress(page, address);

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("Relvano", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
    if (!window) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError());
        return 1;
    }
    // Without a display (the offscreen driver used for screenshots and tests) the GL renderer can
    // hang on teardown; the software renderer draws the same picture.
    const char* driver = SDL_GetCurrentVideoDriver();
    useSoftwareWhenOffscreen();
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, rflags);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        Log::error(std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);

    int status = 0;
    {
        auto renderer = std::make_unique<Renderer>(sdlRenderer, options.contentDir / "assets" / "art");
        auto audio = std::make_unique<SdlAudio>();
        const bool haveSound = audio->open();
        for (const auto& dir :
             {options.contentDir / "assets" / "audio", options.generatedDir / "assets" / "audio"})
            audio->loadClips(dir, rt.audio);
        audio->setVolumes(settings.musicVolume, settings.effectsVolume, settings.mute);
        SdlAudio* sound = haveSound ? audio.get() : nullptr;
        if (haveSound) rt.audio.setBackend(std::move(audio));

        SdlInput input(settings);
        // The game's panels change the bindings and the calm-screen switches through these.
        auto ownedSettings =
            std::make_unique<WindowSettings>(settings, settingsFile, input, options.replaying);
        WindowSettings& playerSettings = *ownedSettings;
        rt.setPlayerSettings(std::move(ownedSettings));
        MenuFocus focus;
        FocusMark focusMark;
        std::string menuTap;
        input.openControllers();
        Console console;

        bool running = true;
        bool replayPaused = false;
        bool fastForward = false;
        SDL_Rect view{0, 0, 1280, 720};
        constexpr SDL_FingerID kNoFinger = -1;
        SDL_FingerID worldFinger = kNoFinger;
        // Renderer pixels inside the view to the 1280 x 720 canvas's units.
        auto toCanvas = [](Vec2 p, const SDL_Rect& v) {
            return Vec2{p.x * Input::kCanvasSize.x / static_cast<float>(v.w > 0 ? v.w : 1),
                        p.y * Input::kCanvasSize.y / static_cast<float>(v.h > 0 ? v.h : 1)};
        };

        // One frame: the window's events, the game, the picture (none while a new scene's art is
        // being made ready: the window keeps showing the last one).
        bool drewFrame = true;
        auto step = [&](float dt) -> bool {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    running = false;
                } else if (options.replaying) {
                    // Only the replay's own keys: the recorded run is the whole input.
                    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_SPACE)
                        replayPaused = !replayPaused;
                    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
                        e.key.keysym.scancode == SDL_SCANCODE_TAB)
                        fastForward = e.type == SDL_KEYDOWN;
                } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Leaving the window opens the pause screen rather than freezing silently.
                    if (rt.input.isDeclared("pause") && rt.time.timeScale > 0.f) rt.input.queueTap("pause");
                    rt.input.releaseAll();
                } else if (e.type == SDL_KEYDOWN && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                                                     (e.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                                                      (e.key.keysym.mod & KMOD_ALT)))) {
                    const bool full = !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
                    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    playerSettings.setFullscreen(full);
                } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_GRAVE &&
                           options.console) {
                    console.open = !console.open;
                    if (console.open)
                        SDL_StartTextInput();
                    else
                        SDL_StopTextInput();
                } else if (console.open && e.type == SDL_TEXTINPUT) {
                    if (std::string(e.text.text) != "`") console.input += e.text.text;
                } else if (console.open && e.type == SDL_KEYDOWN) {
                    if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE && !console.input.empty()) {
                        console.input.pop_back();
                    } else if (e.key.keysym.scancode == SDL_SCANCODE_RETURN && !console.input.empty()) {
                        console.print("> " + console.input);
                        console.print(options.console(console.input));
                        console.input.clear();
                    }
                } else if (rt.input.capturingKey() && e.type == SDL_KEYDOWN) {
                    // The controls panel waits for a key: this one goes to it by name, not to
                    // what it is bound to (the panel takes Escape as "cancel").
                    if (!e.key.repeat) rt.input.queueKey(SDL_GetScancodeName(e.key.keysym.scancode));
                } else if (menuKey(rt, focus, e, menuTap)) {
                    // Up/Down or the d-pad move the focus over the front screen's buttons; Enter
                    // or a pad's A/Start presses the focused one (else the screen's main button);
                    // Escape or B/Back closes the panel in front.
                    if (!menuTap.empty()) rt.input.queueTap(menuTap);
                } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
                    if (e.button.button != SDL_BUTTON_LEFT) continue;
                    // Window coordinates to renderer pixels (they differ on high-DPI screens).
                    int ww = 1, wh = 1, ow = 1, oh = 1;
                    SDL_GetWindowSize(window, &ww, &wh);
                    SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
                    const Vec2 p{static_cast<float>(e.button.x) * ow / ww - view.x,
                                 static_cast<float>(e.button.y) * oh / wh - view.y};
                    const Vec2 size{static_cast<float>(view.w), static_cast<float>(view.h)};
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        Ui::pointerDown(rt.scene(), p, size, 0);
                        rt.input.queuePointerDown(toCanvas(p, view));
                    } else {
                        Ui::pointerUp(rt.scene(), p, size, 0);
                        rt.input.queuePointerUp();
                    }
                } else if (e.type == SDL_MOUSEMOTION) {
                    if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                    int ww = 1, wh = 1, ow = 1, oh = 1;
                    SDL_GetWindowSize(window, &ww, &wh);
                    SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
                    const Vec2 p{static_cast<float>(e.motion.x) * ow / ww - view.x,
                                 static_cast<float>(e.motion.y) * oh / wh - view.y};
                    rt.input.queuePointerMove(toCanvas(p, view));
                } else if (e.type == SDL_FINGERMOTION) {
                    // The first finger down drives the world's pointer (the popcorn game's swipe).
                    if (e.tfinger.fingerId != worldFinger) continue;
                    int ow = 1, oh = 1;
                    SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
                    const Vec2 p{e.tfinger.x * ow - view.x, e.tfinger.y * oh - view.y};
                    rt.input.queuePointerMove(toCanvas(p, view));
                } else if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP) {
                    int ow = 1, oh = 1;
                    SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
                    const Vec2 p{e.tfinger.x * ow - view.x, e.tfinger.y * oh - view.y};
                    const Vec2 size{static_cast<float>(view.w), static_cast<float>(view.h)};
                    // Each finger is its own pointer, so "left" and "fire" can be held together.
                    const int pointer = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
                    if (e.type == SDL_FINGERDOWN) {
                        Ui::pointerDown(rt.scene(), p, size, pointer);
                        if (worldFinger == kNoFinger) {
                            worldFinger = e.tfinger.fingerId;
                            rt.input.queuePointerDown(toCanvas(p, view));
                        }
                    } else {
                        Ui::pointerUp(rt.scene(), p, size, pointer);
                        if (e.tfinger.fingerId == worldFinger) {
                            worldFinger = kNoFinger;
                            rt.input.queuePointerUp();
                        }
                    }
                } else if (!console.open) {
                    input.handle(e, rt.input);
                }
            }
            if (options.beforeFrame) options.beforeFrame(rt);
            if (options.frameLength) options.frameLength(dt);
            rt.frame(dt);
            if (sound) sound->update(); // the sounds that waited for their clips
            if (options.closeRequested && options.closeRequested()) running = false;
            focusMark.show(rt, focus.focused(rt.input));
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
            view = Renderer::viewport(ow, oh);
            drewFrame = renderer->draw(rt, view);
            if (console.open && drewFrame)
                renderer->drawConsole(view,
                                      std::vector<std::string>(console.lines.begin(), console.lines.end()),
                                      console.input);
            return running;
        };
        auto present = [&] {
            if (!running && !options.screenshotPath.empty()) {
                if (!drewFrame) renderer->draw(rt, view, false);
                savePng(sdlRenderer, options.screenshotPath);
            }
            if (drewFrame || !running) SDL_RenderPresent(sdlRenderer);
        };

        // Nobody watches an offscreen window: a replay there plays as fast as it can.
        const bool paceReplay = options.replaying && !(driver && std::string(driver) == "offscreen");
        if (options.driver) {
            status = options.driver([&](float dt) {
                const Uint64 start = SDL_GetPerformanceCounter();
                const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
                // A paused replay keeps the window answering without running a frame.
                while (paceReplay && replayPaused && running) {
                    SDL_Event e;
                    while (SDL_PollEvent(&e)) {
                        if (e.type == SDL_QUIT) running = false;
                        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                            e.key.keysym.scancode == SDL_SCANCODE_SPACE)
                            replayPaused = false;
                    }
                    renderer->draw(rt, view);
                    SDL_RenderPresent(sdlRenderer);
                    SDL_Delay(16);
                }
                if (!running) return false;
                const bool open = step(dt);
                if (drewFrame) SDL_RenderPresent(sdlRenderer);
                if (paceReplay && !fastForward) {
                    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
                    if (spent < dt) SDL_Delay(static_cast<Uint32>((dt - spent) * 1000.0));
                }
                return open;
            });
            running = false;
            if (!options.screenshotPath.empty()) {
                // Drawn again: after a present the back buffer's content is undefined.
                renderer->draw(rt, view, false);
                savePng(sdlRenderer, options.screenshotPath);
            }
        } else {
            // Without vsync (switched off, or a driver that ignores it) nothing paces the
            // loop: each frame then waits out the rest of its share of a second.
            SDL_RendererInfo info{};
            const bool paced = SDL_GetRendererInfo(sdlRenderer, &info) == 0 &&
                               (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && settings.vsync;
            SDL_DisplayMode mode{};
            const int displayRate = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0
                                        ? mode.refresh_rate
                                        : 0;
            Uint64 last = SDL_GetPerformanceCounter();
            const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
            while (running) {
                const Uint64 now = SDL_GetPerformanceCounter();
                const float dt = static_cast<float>(static_cast<double>(now - last) / freq);
                last = now;
                step(dt);
                if (options.seconds > 0.0 && rt.time.time >= options.seconds) running = false;
                present();
                if (!paced) {
                    const double share = 1.0 / windowFrameCap(rt.time.targetFrameRate, displayRate);
                    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
                    if (spent < share) SDL_Delay(static_cast<Uint32>((share - spent) * 1000.0));
                }
            }
        }
        rt.audio.stopAll();
        rt.audio.setBackend(nullptr);
        rt.prefs().save();
        playerSettings.save();
        // The window's settings go with the window; what they hold stays for the runtime.
        rt.setPlayerSettings(std::make_unique<PlayerSettings>(playerSettings.current()));
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    return status;
}

} // namespace eng::sdl
