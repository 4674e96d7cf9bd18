// What the play benchmarks share: calling the game by name as the console does, keeping the
// minigun fed, the player's walk-and-fire rhythm, and the process's peak memory.
#pragma once

#include "engine/Runtime.h"
#include "run/GameVars.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace bench {

// Calls a described operation by name, as the console does; quietly skips what the game
// does not have.
inline bool callByName(eng::Runtime& rt, std::string_view cls, std::string_view op,
                       std::initializer_list<eng::Value> args = {}) {
    eng::Component* c = rt.scene().findComponentByClass(cls);
    if (!c) return false;
    const eng::OpInfo* info = c->classInfo().findOp(op);
    if (!info) return false;
    eng::Value result;
    std::string error;
    return eng::callOp(*info, c, std::span<const eng::Value>(args.begin(), args.size()), result, error);
}

// The minigun never runs dry while measured: a dry gun falls back to the handgun, which fires
// far less and kills almost nothing.
inline void keepFed() {
    relvano::GameVars* g = relvano::GameVars::instance;
    if (g && g->magazine < 40) g->magazine = 200;
}

// The player's rhythm over two seconds: a walk (the train rolls, the crowd notices and
// charges), then the trigger held on the charge. Holding fire alone stops the train. With a short
// walk (half a second) the crowd piles up at the far end of the car out of reach, every zombie
// touching the others: the costliest frame for the physics, with few kills. With a long walk
// (a second and a half) the crowd keeps charging into the bullets and dies at a steady rate.
// Returns the frame's controls through the runtime's input, as a player's would come.
inline void playRhythm(eng::Runtime& rt, std::int64_t frame, std::int64_t walkFrames = 30) {
    constexpr std::int64_t kCycle = 120;
    const std::int64_t at = frame % kCycle;
    if (at == 0) {
        rt.input.queueRelease("fire");
        rt.input.queuePress("right");
    } else if (at == walkFrames) {
        rt.input.queueRelease("right");
        rt.input.queuePress("fire");
    }
}

// The process's peak resident memory so far, in KiB (0 where the system does not say).
inline double peakRssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    return 0.0;
}

} // namespace bench
