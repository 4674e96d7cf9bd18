// The voice lines of zombies, passengers and the station announcers.
#pragma once

#include "engine/Component.h"

namespace relvano {

class SoundZombyManager final : public eng::Component {
    ENG_COMPONENT(SoundZombyManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;
    ~SoundZombyManager() override;

    // Cancels the speaking re-arms at the start of a run.
    void reset() { cancelInvoke(); }
    void playWagKangManulakMasikipNaNga() {}

    inline static SoundZombyManager* instance = nullptr;
};

} // namespace relvano
