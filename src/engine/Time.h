// The game's clocks: the global time scale, scaled game time and unscaled real time, the frame
// delta and the fixed physics step (0.02 s of scaled time).
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    // A hitch or a debugger stop never dumps more than this much real time into one frame.
    static constexpr float kMaxUnscaledDelta = 1.f / 3.f;
    // The fastest the game can run; a larger scale is taken as this one.
    static constexpr float kMaxTimeScale = 100.f;
    // Physics steps one frame may run; a backlog beyond them is dropped rather than letting a
    // frame take ever longer (at the largest scale a frame needs about 1,700).
    static constexpr int kMaxFixedStepsPerFrame = 64;

    float timeScale = 1.f;
    double time = 0.0;         // scaled seconds since launch
    double unscaledTime = 0.0; // real seconds since launch (capped per frame)
    float deltaTime = 0.f;     // scaled; the fixed step while physics steps run
    float unscaledDeltaTime = 0.f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    // Frames a second the game asks of the window when vsync does not pace it; 0: the display's.
    int targetFrameRate = 0;
};

// The frame rate a window without vsync holds to: the game's target when set, else the
// display's refresh rate when known, else 60. Never a loop that spins a core.
constexpr int windowFrameCap(int targetFrameRate, int displayRefreshRate) {
    if (targetFrameRate > 0) return targetFrameRate;
    if (displayRefreshRate > 0) return displayRefreshRate;
    return 60;
}

} // namespace eng
