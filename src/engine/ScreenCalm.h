#pragma once

#include "engine/Handle.h"

#include <cstdint>
#include <vector>

namespace eng {

struct DrawList;

// With reduced flashing a full-screen fade or flash is drawn as a dim: its opacity goes at most
// kDepth of the way the game takes it and changes at most kRate a second, so a cut to black
// becomes a slow darkening and a shot's flash in the dark a faint flicker. It only draws: the
// game's own colours and timings stay as they are. It keeps what each one shows between frames.
class ScreenCalm final {
public:
    static constexpr float kDepth = 0.6f;
    static constexpr float kRate = 0.5f; // opacity a second

    // Moves what the list's fades and flashes show by one frame of `seconds` (frame: the frame
    // count; a second build in the same frame does not move them again), and leaves out the
    // hidden ones whose dim has gone.
    void apply(DrawList& list, float seconds, std::int64_t frame);
    void clear() { shown_.clear(); }

private:
    struct Shown {
        ObjectHandle object;
        float alpha = 0.f;
        bool seen = false;
    };
    std::vector<Shown> shown_;
    std::int64_t frame_ = -1;
};

} // namespace eng
