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

    // The station announcer. Until the voice lines are in the game these only log what would
    // be said.
    void playPaparatingNa(); // "arriving at" and the name of the station ahead
    void playMagbigayan();   // please give way to those getting off
    void playNEXTStation();  // "next station" and the name of the last station reached
    void playStationNme();   // the name of the station the train stands at

    // Zombie stops so far in this launch; the announcer's lines vary with it.
    inline static int bagongSakayCounter = 0;
};

} // namespace relvano
