// The run-state record's run events and side screens: the son's phone call, night vision and the
// train's colour, the rate-us prompt, mute and the cheat.
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "core/StopWatch.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "audio/SoundSystem.h"
#include "journey/LabasStationGame.h"
#include "journey/Station.h"
#include "journey/SubwayManager.h"
#include "player/Korvan.h"

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

namespace relvano {

namespace {

// Runs the son's phone call from countdown to hang-up and switches the night-vision picture on and
// off. startPhoneCountdown takes a waiting time from the stage and hands it to the StopWatch, or
// rings straight away when it is zero; CALL_PHONE_NOW starts the call and schedules
// STOP_PHONE_CALL after a length drawn from the stage and the best station. Night vision hinges on
// isNightVisionOn, which greenAll and BringBackToWhiteColor check before they touch a colour. The
// remaining methods handle the rate-us prompt, the mute and the cheat speed.
int currentStage() {
    return Station::instance ? Station::instance->stage_num : 0;
}

// A few seconds more for players who have been far, from the last range that applies.
int bestStationBonus(int best) {
    // The highest threshold is tested first, because a best of 14 passes the two lower tests as
    // well.
    if (best >= 14) return kelmoTools::randomInt(0, 12);
    if (best >= 12) return kelmoTools::randomInt(0, 6);
    if (best >= 10) return kelmoTools::randomInt(0, 4);
    return 0;
}

} // namespace

// Read top to bottom: a later row that applies replaces what an earlier one gave.
GameVars::PhoneCountdown GameVars::phoneCountdownFor(int stage) {
    // The fields are seconds, then minutes, so {7, 1} means 67 s. A negative stage matches no row
    // and keeps {0, 0}, which startPhoneCountdown takes as ring now.
    PhoneCountdown c{0, 0};
    if (stage >= 0 && stage <= 2) c = {30, 0};
    if (stage == 3 || stage == 5) c = {45, 0};
    if (stage == 4) c = {kelmoTools::randomInt(27, 33), 0};
    // Stages 8 and up are overwritten further down, so this row decides stages 6 and 7. Draws of 5
    // and more give 67 s; 1 to 4 pick from the table, which therefore needs four entries.
    if (stage >= 6) {
        const int r = kelmoTools::randomInt(1, 10);
        constexpr int secs[] = {33, 50, 50, 50};
        c = r >= 5 ? PhoneCountdown{7, 1} : PhoneCountdown{secs[r - 1], 0};
    }
    if (stage == 8) c = {kelmoTools::randomInt(30, 40), 0};
    // What remains of this row after the later ones is stage 9 and whatever lies above 14. A draw
    // of 4 or more gives 65 s.
    if (stage >= 9) {
        const int r = kelmoTools::randomInt(1, 8);
        constexpr int secs[] = {30, 50, 50};
        c = r >= 4 ? PhoneCountdown{5, 1} : PhoneCountdown{secs[r - 1], 0};
    }
    if (stage == 10) c = {kelmoTools::randomInt(20, 33), 0};
    if (stage == 11) c = {kelmoTools::randomInt(1, 2), 1};
    if (stage == 12) c = {kelmoTools::randomInt(1, 3), 1};
    if (stage == 13) c = {kelmoTools::randomInt(3, 7), 1};
    if (stage == 14) {
        const int r = kelmoTools::randomInt(1, 7);
        constexpr int secs[] = {0, 30, 30, 23, 45, 45, 45};
        // A draw of 1 pairs the 0 seconds with one minute, so it means 60 s and not an immediate
        // ring. The other draws are seconds alone: 4 gives 23 s.
        c = {secs[r - 1], r == 1 ? 1 : 0};
    }
    return c;
}

// The last matching row wins here too, and the bonus goes on top. Stage 5 with a best station of 9
// passes through 15 and 16 s and ends at 17 s, with no bonus because 9 is below 10.
float GameVars::phoneCallLengthFor(int stage, int best) {
    float len = 0.f;
    if (stage == 0) len = 6.5f;
    if (stage >= 1) len = best <= 7 ? 7.f : best <= 10 ? 15.f : kelmoTools::randomDecimal(23.f, 25.f);
    // In effect this serves stages 3 and 4 and whatever lies above 14, since 5 to 14 have rows of
    // their own below.
    if (stage >= 3)
        len = best <= 7    ? kelmoTools::randomDecimal(7.7f, 11.f)
              : best <= 10 ? 16.f
                           : kelmoTools::randomDecimal(25.f, 27.f);
    if (stage == 5) len = best <= 7 ? 12.f : best <= 10 ? 17.f : kelmoTools::randomDecimal(29.f, 33.f);
    if (stage == 6) {
        len = kelmoTools::randomDecimal(17.f, 23.f);
        eng::Log::info("CALL PHONE ON ALABANG!!!!!!!");
    }
    if (stage == 7) {
        len = best <= 10 ? kelmoTools::randomDecimal(9.f, 10.f) : 12.f;
        // When the draw comes up 1 the call loses 3 to 5 s; even the shortest one, 9 s, keeps 4 s
        // and stays positive.
        if (kelmoTools::randomInt(1, 4) == 1) len -= static_cast<float>(kelmoTools::randomInt(3, 5));
    }
    if (stage == 8) {
        len = 18.f;
        if (best >= 11) {
            len = 30.f;
            constexpr float picks[] = {18.f, 23.f, 23.f, 26.f, 26.f};
            // This replaces the 30 s with a shorter call. The repeated 23 and 26 make each of them
            // twice as likely as 18.
            if (kelmoTools::randomInt(1, 5) == 1) len = picks[kelmoTools::randomInt(1, 5) - 1];
        }
    }
    if (stage == 9) {
        len = best <= 10 ? 27.f : 31.f;
        if (kelmoTools::randomInt(1, 7) == 1) len -= static_cast<float>(kelmoTools::randomInt(3, 7));
    }
    if (stage == 10) {
        len = static_cast<float>(kelmoTools::randomInt(33, 37));
        if (kelmoTools::randomInt(1, 4) == 1) len -= static_cast<float>(kelmoTools::randomInt(5, 10));
    }
    if (stage == 11 || stage == 12) {
        len = static_cast<float>(stage == 11 ? kelmoTools::randomInt(18, 23) : kelmoTools::randomInt(21, 25));
        if (kelmoTools::randomInt(1, 4) == 1) len -= static_cast<float>(kelmoTools::randomInt(3, 7));
    }
    if (stage == 13) len = static_cast<float>(kelmoTools::randomInt(15, 23));
    if (stage == 14) len = kelmoTools::randomDecimal(28.f, 48.f);
    return len + static_cast<float>(bestStationBonus(best));
}

void GameVars::startPhoneCountdown() {
    if (isGameOver) return;
    // Set before a possible immediate ring, because STOP_PHONE_CALL returns without doing anything
    // while this is false.
    SON_WILL_CALL = true;
    Manager* m = Manager::instance;
    if (m) show(m->phoneUI);
    StopWatch* watch = StopWatch::instance;
    if (watch) watch->reset();
    const PhoneCountdown c = phoneCountdownFor(currentStage());
    if (m && m->phoneNoteTextUI) {
        show(m->phoneNoteTextUI);
        // A hide still pending from an earlier countdown would take the new note away before its
        // 2.7 s are over.
        cancelInvoke("disableNoteUiText");
        invoke("disableNoteUiText", 2.7f);
        eng::SceneObject& note = *m->phoneNoteTextUI;
        // The note is shrunk to nothing first, so the tween has a size to grow from on its way to
        // 1.
        note.transform().setLocalScale({0.f, 0.f, 1.f});
        kelmoTools::tweenScale(note, 1.33f, 1.f, 1.f, 0.f, "expo", true, "phoneNote");
    }
    // A countdown of nothing rings at once.
    if (c.seconds <= 0 && c.minutes <= 0) {
        CALL_PHONE_NOW();
        return;
    }
    if (watch) watch->StartTimer(c.seconds, c.minutes);
}

void GameVars::disableNoteUiText() {
    if (Manager::instance) hide(Manager::instance->phoneNoteTextUI);
}

// Rings in live play only: not after a game over, while paused, or while LabasStationGame waits
// for its train. The random length is drawn once, at the start of the call.
void GameVars::CALL_PHONE_NOW() {
    if (isGameOver) return;
    if (Manager::instance && Manager::instance->gameIsPaused) return;
    if (LabasStationGame::instance && LabasStationGame::instance->IS_WAITING_FOR_NAGA_TRAIN) return;
    if (Manager::instance) hide(Manager::instance->phoneUI);
    if (korvan) korvan->phoneCall();
    const float length = phoneCallLengthFor(currentStage(), overAllBestStation);
    // A stop left over from an earlier call would cut this one short.
    cancelInvoke("STOP_PHONE_CALL");
    // A call of no length is over as soon as it is answered.
    if (length <= 0.f) {
        STOP_PHONE_CALL();
        return;
    }
    invoke("STOP_PHONE_CALL", length);
}

void GameVars::STOP_PHONE_CALL() {
    // The flag is cleared at the end of this method, so a second stop for the same call returns
    // here.
    if (!SON_WILL_CALL) return;
    if (korvan) korvan->stopPhoneCall();
    SON_IS_CALLING = false;
    if (Manager::instance) hide(Manager::instance->phoneUI);
    if (StopWatch::instance) StopWatch::instance->reset();
    // At Alabang the son calls once only.
    if (currentStage() != 6 && Station::instance) Station::instance->PHONE_APEARANCE();
    SON_WILL_CALL = false;
}

void GameVars::balikSaTunogAngPhoneKapag() {
    if (!SON_IS_CALLING || !korvan || !korvan->phone) return;
    show(korvan->phone);
    // Started again only when it fell silent: restarting it every frame would stutter.
    if (auto* source = korvan->phone->getComponent<eng::AudioSource>(); source && !source->isPlaying())
        source->play();
}

// Works as a switch: a press while the effect is on, or while korvan's isMouseDown is set, turns
// it off. The charge is tested before that, so a press with no charge brings just the warning.
void GameVars::NIGHT_VISION_ON() {
    Manager* m = Manager::instance;
    if (m && !m->nightVissionHasCharge) {
        m->nightVisionWarning();
        return;
    }
    if (isNightVisionOn || (korvan && korvan->isMouseDown)) {
        NIGH_VISSION_OFF();
        return;
    }
    SubwayManager* subway = SubwayManager::instance;
    if (ON_THE_SUBWAY && subway) hide(subway->SUBWAY_OBJECTS);
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip("nightVission", 1.f, false);
    // Has to be set before greenAll, which colours nothing while the flag is false.
    isNightVisionOn = true;
    greenAll();
    show(nightVisionScreenUI);
    show(noiseScreenEffect);
    if (subway) subway->hideAllEnemyEye();
    if (m) m->disableNVTutorial();
}

// The ending calls this whether or not night vision is on, so each step sets a state and none of
// them flips one.
void GameVars::NIGH_VISSION_OFF() {
    isNightVisionOn = false;
    hide(nightVisionScreenUI);
    bringBackToWhiteTrain();
    SubwayManager* subway = SubwayManager::instance;
    if (ON_THE_SUBWAY && subway) {
        show(subway->SUBWAY_OBJECTS);
        subway->showEnemyEye();
    }
    if (korvan) {
        if (Manager::instance && !Manager::instance->nightVissionHasCharge) korvan->hideNIghtVGoggles();
        korvan->normalColorYelma();
    }
    hide(noiseScreenEffect);
}

void GameVars::greenAll() {
    if (!isNightVisionOn) return;
    // tagged_ is a member buffer shared by the tag searches, so it is emptied before use, and
    // nothing called inside the loop may search into it again.
    tagged_.clear();
    scene().findAllWithTag("train", tagged_);
    for (eng::SceneObject* car : tagged_)
        if (auto* sprite = car->getComponent<eng::Sprite>()) sprite->color = {0.f, 1.f, 0.f, 1.f};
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

void GameVars::BringBackToWhiteColor(eng::SceneObject* containerOfSpriteRenderer) {
    if (isNightVisionOn || !containerOfSpriteRenderer) return;
    auto* sprite = containerOfSpriteRenderer->getComponent<eng::Sprite>();
    if (!sprite) return;
    const eng::Color c = sprite->color;
    // Squared distance from the pure green (0, 1, 0, 1) that greenAll paints. An exact match gives
    // 0 and turns white; a red of 0.01 already gives 0.0001, far above the limit, so a sprite with
    // another tint keeps it.
    const float d = c.r * c.r + (c.g - 1.f) * (c.g - 1.f) + c.b * c.b + (c.a - 1.f) * (c.a - 1.f);
    if (d < 1e-10f) sprite->color = eng::Color::white();
}

void GameVars::showRateUs() {
    show(rateUsScreen);
}

void GameVars::closeRateUs() {
    hide(rateUsScreen);
    if (SoundSystem::instance) SoundSystem::instance->playEdiMaligayaAko();
}

// The mute is for this launch only: never written to the settings.
void GameVars::toggleMute() {
    SoundSystem* sound = SoundSystem::instance;
    // The flag flips even without a SoundSystem, so the state still follows the presses.
    if (Manager::isMute) {
        if (sound) sound->unMuteAll();
        Manager::isMute = false;
    } else {
        if (sound) sound->muteAll();
        Manager::isMute = true;
    }
}

// A development aid: fast-forward and free ducks. Turning it off returns to the game's own
// speed, not to real time (the run plays at gameSpeed).
// A development aid only: in a player's build a press would hand out free ducks.
void GameVars::toggle_cheat_ON() {
    Manager* m = Manager::instance;
    if (!m || !m->isDevelopmentEnvironment) return;
    CHEAT_IS_ON = !CHEAT_IS_ON;
    // Pressed on the pause menu, the game stays stopped until it resumes at the new speed.
    if (!m->gameIsPaused) runtime().time.timeScale = runSpeed();
    m->addDuck(kCheatDucks);
}

// gotoNo and toggle_cheat_ON both take the speed from here, so resuming from the pause menu keeps
// the fast-forward while the cheat is on.
float GameVars::runSpeed() const {
    return CHEAT_IS_ON ? kCheatTimeScale : gameSpeed;
}

} // namespace relvano
