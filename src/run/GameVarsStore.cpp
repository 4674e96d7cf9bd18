// Every stored key of the run-state record, in one place. The order of the slot name and the
// fixed word differs from key to key ("highScore" + slot, slot + "howOldAreYou"); it is part of
// the stored format.
#include "core/GamePrefs.h"
#include "persistence/StoredKeys.h"
#include "run/GameVars.h"
#include "run/Manager.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace relvano {

// Each accessor builds its key from saveFileName at the moment of the call, so once the slot name
// changes, the next read or write already goes to the new slot.
int GameVars::storedHighScore() const {
    return gamePrefs(runtime()).getInt(keyHighScore(saveFileName));
}

void GameVars::storeHighScore(int value) {
    gamePrefs(runtime()).setInt(keyHighScore(saveFileName), value);
}

std::string GameVars::storedFirstTry() const {
    return gamePrefs(runtime()).getString(keyIsFirstTry(saveFileName));
}

// Stores the text "no" instead of a number, so whoever compares storedFirstTry has to test for
// this exact word.
void GameVars::storeFirstTryDone() {
    gamePrefs(runtime()).setString(keyIsFirstTry(saveFileName), "no");
}

// Overwrites the six fields with the current slot's values, so counts not yet passed to writeStats
// are lost.
void GameVars::readStats() {
    const eng::PrefsStore& p = gamePrefs(runtime());
    overAllKills = p.getInt(keyOvKills(saveFileName));
    overAllHeadshots = p.getInt(keyOvHeadshots(saveFileName));
    overAllSurvivor = p.getInt(keyOvSurvivor(saveFileName));
    overAllBestStation = p.getInt(keyOvBestStation(saveFileName));
    overAllBadges = p.getInt(keyOvBadges(saveFileName));
    // Comes from the same key that storedCompletedRuns reads; no separate number is stored for it.
    overAllBday = p.getInt(keyHowOldAreYou(saveFileName));
}

void GameVars::writeStats() {
    eng::PrefsStore& p = gamePrefs(runtime());
    p.setInt(keyOvKills(saveFileName), overAllKills);
    p.setInt(keyOvHeadshots(saveFileName), overAllHeadshots);
    p.setInt(keyOvSurvivor(saveFileName), overAllSurvivor);
    p.setInt(keyOvBestStation(saveFileName), overAllBestStation);
    p.setInt(keyOvBadges(saveFileName), overAllBadges);
    // The value written is Manager's live count, not overAllBday. With no Manager the stored
    // number stays as it was.
    if (Manager::instance) p.setInt(keyHowOldAreYou(saveFileName), Manager::instance->howOldAreYou);
}

int GameVars::storedCompletedRuns() const {
    return gamePrefs(runtime()).getInt(keyHowOldAreYou(saveFileName));
}

// The flag is kept as an integer: 0 reads as not done, every other number as done.
bool GameVars::storedInjectionTutorialDone() const {
    return gamePrefs(runtime()).getInt(keyTutorialInjection(saveFileName)) != 0;
}

void GameVars::storeInjectionTutorialDone() {
    gamePrefs(runtime()).setInt(keyTutorialInjection(saveFileName), 1);
}

bool GameVars::storedMoveTutorialScheduled() const {
    return gamePrefs(runtime()).getInt(keyTutMoveArrows(saveFileName)) != 0;
}

void GameVars::storeMoveTutorialScheduled() {
    gamePrefs(runtime()).setInt(keyTutMoveArrows(saveFileName), 1);
}

bool GameVars::storedMapCardTaken() const {
    return gamePrefs(runtime()).getInt(keyMapcardIsGeted(saveFileName)) != 0;
}

// The version is part of the key, so a rating noted under one version does not count for the next.
bool GameVars::storedRatedThisVersion() const {
    return gamePrefs(runtime()).getInt(keyIsRateUs(eng::Platform::version(), saveFileName)) != 0;
}

} // namespace relvano
