// The voice lines of zombies, passengers and the station announcers.
#pragma once

#include "engine/Component.h"
#include "engine/Instance.h"

namespace relvano {

class SoundZombyManager final : public eng::Component, public eng::Instance<SoundZombyManager> {
    ENG_COMPONENT(SoundZombyManager)
public:
    void describe(eng::Describer& d) override;
    void start() override;

    // Cancels the speaking re-arms at the start of a run.
    void reset() { cancelInvoke(); }
    void playWagKangManulakMasikipNaNga() {}

};

} // namespace relvano
