// The ending at Marluna: the arrival card with the date, the final statistics, the congratulations
// and the button back to the menu and the credits.
#include "core/GamePrefs.h"
#include "core/KelmoTools.h"
#include "core/SceneLinks.h"
#include "core/SortingLayerNames.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "audio/SoundSystem.h"
#include "journey/Station.h"
#include "player/Korvan.h"
#include "screens/CharacterCopy.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/UiText.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace relvano {

namespace {

// Plays the arrival ending as a timed sequence and fills the lifetime statistics screen.
// showEndingScreen settles the score, saves the totals and halts the run, then schedules the later
// steps by method name: the arrival text fades out, the music starts, litawIts2 brings in the
// statistics and congratulations, and boomBa unlocks the button. hideEndingScreen ignores presses
// until that unlock, then fades to black and leaves disableEndingScreen to return to the menu and
// open the credits. The names passed to invoke have to match the methods they start.
void setText(eng::SceneObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<eng::UiText>()) t->text = text;
}

// Alpha goes to 0 before the tween is set up, so an object with a delay stays invisible while it
// waits instead of appearing at full strength first.
void fadeIn(eng::SceneObject* o, float seconds, float delay = 0.f) {
    if (!o) return;
    show(o);
    eng::Tweens::setAlpha(*o, 0.f);
    kelmoTools::fadeAlpha(*o, seconds, 1.f, delay, "endingFadeIn");
}

// A figure's box in the platform's units, the characters' own puppet box.
constexpr eng::Vec2 kEndingFigureSize{2.6f, 5.6f};

// One figure on the ending's platform: on "ENDING" in front of the platform's picture and behind
// its black fade, facing the sign.
eng::SceneObject& endingFigure(eng::SceneObject& container, int kind, const char* sequence, eng::Vec2 at,
                               float scale) {
    eng::SceneObject& copy = makeCharacterCopy(container, kind, 3, sequence, true);
    if (auto* sprite = copy.getComponent<eng::Sprite>()) {
        sprite->sortingLayer = sortingLayers::kEnding;
        sprite->size = kEndingFigureSize;
    }
    copy.transform().setLocalPosition({at.x, at.y, 0.f});
    // The negative x scale mirrors the figure and the positive y keeps it upright: a scale of
    // 1.168 becomes (-1.168, 1.168).
    copy.transform().setLocalScale({-scale, scale, 1.f});
    return copy;
}

} // namespace

// English month names whatever the machine's language, from the platform's clock in UTC.
std::string GameVars::arrivalCardText(std::chrono::system_clock::time_point when) {
    static constexpr const char* kMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                              "MAY",       "JUNE",     "JULY",     "AUGUST",
                                              "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
    // The calendar conversion takes whole days, so the time of day is cut off first. floor rounds
    // towards the past, which keeps a late evening on the day that began it.
    const auto days = std::chrono::floor<std::chrono::days>(when);
    const std::chrono::year_month_day ymd{days};
    char day[8];
    std::snprintf(day, sizeof day, "%02u", static_cast<unsigned>(ymd.day()));
    // chrono months count from 1 and the table from 0, hence the minus one: March is month 3 and
    // takes entry 2. The fifth of a month prints as 05.
    return "ARRIVAL ON MARLUNA\n" + std::string(kMonths[static_cast<unsigned>(ymd.month()) - 1]) + " " + day +
           ", " + std::to_string(static_cast<int>(ymd.year()));
}

// Kills play no part here, unlike in callGameOver. 20 survivors at stage 14 give 20 * 15 + 1 =
// 301, and the last 1 keeps an arrival with nobody saved above zero.
int GameVars::endingScore(int survivors, int stage) {
    return survivors * (stage + 1) + 1;
}

// The score and totals are settled before the test for a Manager, so they are stored even when
// there is no screen to draw on.
void GameVars::showEndingScreen() {
    const int stage = Station::instance ? Station::instance->stage_num : 0;
    score = endingScore(survivorCount, stage);
    if (score > highscore) {
        highscore = score;
        storeHighScore(highscore);
    }
    NIGH_VISSION_OFF();
    if (korvan) korvan->gotoAnimationIdle();
    Manager* m = Manager::instance;
    if (m) hide(m->gameOverScreenNotUI);
    // Saving comes second; the other way round this run would be absent from the saved totals.
    updateGameStats();
    saveAllStats();
    if (SoundSystem::instance) SoundSystem::instance->StopAllSounds();
    if (m) m->gameIsPaused = true;
    // callGameOver returns at once while this is set, so a death that lands after the arrival
    // cannot add the run's totals again.
    isGameOver = true;
    canPressEndingClick = false;
    hide(controlsSceneObject);
    hide(gameStatSceneObject);
    if (!m) return;
    Manager::EndingScreen& e = m->endingScreen;
    show(e.UIContainer);
    hide(e.congrats);
    hide(e.StatsText);
    hide(colliderFromZombies);
    removeObjectsOnGameScene();

    setText(e.text1, arrivalCardText(runtime().platform().clock().now()));
    fadeIn(e.text1, 2.f);
    invoke("fadeOutTextEnding", 2.5f);
    invoke("playEndGameMusic", 4.33f);

    show(e.screen);
    if (e.blackFade) {
        show(e.blackFade);
        // The black starts opaque, holds for 4 s and clears over 2.5 s, so the platform is in full
        // view at 6.5 s. The arrival text, fading from 2.5 s to 4.5 s, is gone by then.
        eng::Tweens::setAlpha(*e.blackFade, 1.f);
        kelmoTools::fadeAlpha(*e.blackFade, 2.5f, 0.f, 4.f, "endingBlack");
    }
    // Visible at once but without effect: hideEndingScreen returns until boomBa sets
    // canPressEndingClick at 12 s.
    show(e.button);

    const eng::PrefsStore& p = gamePrefs(runtime());
    // These figures are read back from the prefs and not from members, so the saving above has to
    // come first.
    setText(e.StatsText, "BIRTHDAYS   " + std::to_string(p.getInt(keyHowOldAreYou(saveFileName))) + "\n" +
                             "ZOMBIE KILLED   " + std::to_string(p.getInt(keyOvKills(saveFileName))) + "\n" +
                             "BEST SCORE   " + std::to_string(p.getInt(keyHighScore(saveFileName))));
    invoke("boomBa", 12.f);
    invoke("litawIts2", 9.f);
    putCharacterOnEndingScreen();
}

void GameVars::fadeOutTextEnding() {
    if (Manager::instance && Manager::instance->endingScreen.text1)
        kelmoTools::fadeAlpha(*Manager::instance->endingScreen.text1, 2.f, 0.f, 0.f, "endingTextOut");
}

void GameVars::playEndGameMusic() {
    if (SoundSystem::instance) SoundSystem::instance->playEndGameMusic();
}

void GameVars::litawIts2() {
    if (!Manager::instance) return;
    Manager::EndingScreen& e = Manager::instance->endingScreen;
    show(e.StatsText);
    fadeIn(e.congrats, 3.3f);
}

void GameVars::boomBa() {
    canPressEndingClick = true;
}

void GameVars::hideEndingScreen() {
    if (!canPressEndingClick || !Manager::instance) return;
    // Cleared on the first accepted press, so a second one returns above and disableEndingScreen
    // is not scheduled twice.
    canPressEndingClick = false;
    Manager::EndingScreen& e = Manager::instance->endingScreen;
    hide(e.UIContainer);
    hide(e.button);
    if (e.blackFade) kelmoTools::fadeAlpha(*e.blackFade, 0.33f, 1.f, 0.f, "endingBlackOut");
    // The fade takes 0.33 s and the switch waits 1.2 s, so the menu replaces the platform behind
    // full black.
    invoke("disableEndingScreen", 1.2f);
    if (containerEndingScreenCharacter) {
        // The loop walks its own copy of the list, because destroying a child may change the
        // container's list under it.
        const std::vector<eng::SceneObject*> copies = containerEndingScreenCharacter->children();
        for (eng::SceneObject* child : copies)
            scene().destroy(*child);
    }
}

void GameVars::disableEndingScreen() {
    if (Manager::instance) hide(Manager::instance->endingScreen.screen);
    restartGame();
    showCredits();
}

// Yelma sings at the arrival; a chosen companion walks up beside her.
void GameVars::putCharacterOnEndingScreen() {
    if (!containerEndingScreenCharacter) return;
    show(containerEndingScreenCharacter);
    endingFigure(*containerEndingScreenCharacter, 0, "endingSong", {9.33f, 3.81f}, 1.168f);
    struct Place {
        eng::Vec2 at;
        float scale;
    };
    static constexpr Place kCompanions[] = {
        {{12.35f, 4.47f}, 1.21f}, {{16.16f, -0.81f}, 1.5f}, {{12.f, 4.f}, 1.35f}};
    const int kind = chosenCharacterKind();
    // The table holds kinds 1 to 3, so kind 2 takes entry 1 at (16.16, -0.81). Kind 0 is already
    // standing there, and any other value adds no second figure.
    if (kind >= 1 && kind <= 3) {
        const Place& p = kCompanions[kind - 1];
        endingFigure(*containerEndingScreenCharacter, kind, "walk_pamalo", p.at, p.scale);
    }
}

// The lifetime statistics: this slot's totals, its birthdays, best score and best station.
void GameVars::showStatsScreen() {
    show(statscreen);
    if (Manager::instance) {
        const Manager::StatsProperties& s = Manager::instance->statProperties;
        const eng::PrefsStore& p = gamePrefs(runtime());
        setText(s.zombieKilled, std::to_string(overAllKills));
        setText(s.headshots, std::to_string(overAllHeadshots));
        setText(s.birthdays, std::to_string(p.getInt(keyHowOldAreYou(saveFileName))));
        setText(s.bestScore, std::to_string(p.getInt(keyHighScore(saveFileName))));
        std::string station;
        // An index outside the list leaves the string empty, which clears the label. The sign is
        // tested before the cast, since a negative value would become a huge unsigned one.
        if (Station::instance && overAllBestStation >= 0 &&
            static_cast<size_t>(overAllBestStation) < Station::instance->stationNames.size())
            station = Station::instance->stationNames[static_cast<size_t>(overAllBestStation)];
        // toupper is defined for unsigned char values and EOF, so a negative char must be cast
        // before the call.
        for (char& c : station)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        setText(s.bestStation, station);
        setText(s.survivorSaved, std::to_string(overAllSurvivor));
        setText(s.ducksGeted, std::to_string(overAllBadges));
    }
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip("soundTabClick", 1.f, false);
}

void GameVars::closeStatsScreen() {
    hide(statscreen);
    if (SoundSystem::instance) SoundSystem::instance->playAudioClip("soundClose", 1.f, false);
}

void GameVars::showCredits() {
    show(creditsScreen);
}

void GameVars::disableCreditsScreen() {
    hide(creditsScreen);
}

} // namespace relvano
