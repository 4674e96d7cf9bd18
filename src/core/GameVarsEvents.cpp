// The run-state record's run events and side screens that the run's life itself uses: the end
// of the son's call, the train's colour, and the rate-us prompt.
#include "core/GameVars.h"
#include "core/Manager.h"
#include "core/SceneLinks.h"
#include "core/StopWatch.h"

#include "audio/SoundSystem.h"

namespace relvano {

void GameVars::STOP_PHONE_CALL() {
    if (!SON_WILL_CALL) return;
    SON_IS_CALLING = false;
    if (Manager::instance) hide(Manager::instance->phoneUI);
    if (StopWatch::instance) StopWatch::instance->reset();
    SON_WILL_CALL = false;
}

void GameVars::bringBackToWhiteTrain() {}

void GameVars::showRateUs() {
    show(rateUsScreen);
}

void GameVars::closeRateUs() {
    hide(rateUsScreen);
    if (SoundSystem::instance) SoundSystem::instance->playEdiMaligayaAko();
}

} // namespace relvano
