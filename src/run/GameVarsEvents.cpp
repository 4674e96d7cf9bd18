// The run-state record's run events and side screens that the run's life itself uses: the end
// of the son's call, the train's colour, and the rate-us prompt.
#include "run/GameVars.h"
#include "core/KelmoTools.h"
#include "run/Manager.h"
#include "core/SceneLinks.h"
#include "core/StopWatch.h"

#include "audio/SoundSystem.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace relvano {

void GameVars::STOP_PHONE_CALL() {
    if (!SON_WILL_CALL) return;
    SON_IS_CALLING = false;
    if (Manager::instance) hide(Manager::instance->phoneUI);
    if (StopWatch::instance) StopWatch::instance->reset();
    SON_WILL_CALL = false;
}

// White, then the 240-grey through the 0-255 helper: (0.936, 0.936, 0.936, 1), the car's own tone.
void GameVars::bringBackToWhiteTrain() {
    tagged_.clear();
    scene().findAllWithTag("train", tagged_);
    for (eng::SceneObject* car : tagged_)
        if (auto* sprite = car->getComponent<eng::Sprite>()) {
            sprite->color = eng::Color::white();
            kelmoTools::changeSpriteColor(240.f, 240.f, 240.f, 1.f, *sprite);
        }
}

void GameVars::balikSaTunogAngPhoneKapag() {
    if (SON_IS_CALLING) eng::Log::info("phone: the son's call rings again");
}

void GameVars::showEndingScreen() {
    eng::Log::info("ending: the train reached the last station");
}

void GameVars::showRateUs() {
    show(rateUsScreen);
}

void GameVars::closeRateUs() {
    hide(rateUsScreen);
    if (SoundSystem::instance) SoundSystem::instance->playEdiMaligayaAko();
}

} // namespace relvano
