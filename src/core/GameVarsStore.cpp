// Every stored key of the run-state record, in one place. The order of the slot name and the
// fixed word differs from key to key ("highScore" + slot, slot + "howOldAreYou"); it is part of
// the stored format.
#include "core/GamePrefs.h"
#include "core/GameVars.h"
#include "core/Manager.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace relvano {
namespace {

// The words are joined to the slot name with no separator: for a slot named "a" the high score is
// under "highScorea" and the age under "ahowOldAreYou". Changing a spelling or a side leaves saved
// values unreachable.
const char* const kHighScore = "highScore";
const char* const kIsFirstTry = "isFirstTry";
const char* const kKills = "ov_kills";
const char* const kHeadshots = "ov_headshots";
const char* const kSurvivor = "ov_survivor";
const char* const kBestStation = "ov_bestStation";
const char* const kBadges = "ov_badges";
const char* const kHowOldAreYou = "howOldAreYou";
const char* const kTutorialInjection = "tutorialInjection";
const char* const kTutMoveArrows = "tutmoveArrows";
const char* const kMapCardIsGeted = "mapcardIsGeted";
const char* const kIsRateUs = "isRateus_";

} // namespace

int GameVars::storedHighScore() const {
    return gamePrefs(runtime()).getInt(kHighScore + saveFileName);
}

void GameVars::storeHighScore(int value) {
    gamePrefs(runtime()).setInt(kHighScore + saveFileName, value);
}

std::string GameVars::storedFirstTry() const {
    return gamePrefs(runtime()).getString(kIsFirstTry + saveFileName);
}

// The flag is the text "no", not a number, so storedFirstTry hands back a string to compare.
void GameVars::storeFirstTryDone() {
    gamePrefs(runtime()).setString(kIsFirstTry + saveFileName, "no");
}

// overAllBday comes from the same key that storedCompletedRuns reads.
void GameVars::readStats() {
    const eng::PrefsStore& p = gamePrefs(runtime());
    overAllKills = p.getInt(kKills + saveFileName);
    overAllHeadshots = p.getInt(kHeadshots + saveFileName);
    overAllSurvivor = p.getInt(kSurvivor + saveFileName);
    overAllBestStation = p.getInt(kBestStation + saveFileName);
    overAllBadges = p.getInt(kBadges + saveFileName);
    overAllBday = p.getInt(saveFileName + kHowOldAreYou);
}

void GameVars::writeStats() {
    eng::PrefsStore& p = gamePrefs(runtime());
    p.setInt(kKills + saveFileName, overAllKills);
    p.setInt(kHeadshots + saveFileName, overAllHeadshots);
    p.setInt(kSurvivor + saveFileName, overAllSurvivor);
    p.setInt(kBestStation + saveFileName, overAllBestStation);
    p.setInt(kBadges + saveFileName, overAllBadges);
    // The age is written from the Manager, not from overAllBday, so a changed overAllBday is not
    // saved here. With no Manager the stored age stays as it was.
    if (Manager::instance) p.setInt(saveFileName + kHowOldAreYou, Manager::instance->howOldAreYou);
}

int GameVars::storedCompletedRuns() const {
    return gamePrefs(runtime()).getInt(saveFileName + kHowOldAreYou);
}

// Any nonzero value counts as done; the matching store call writes 1.
bool GameVars::storedInjectionTutorialDone() const {
    return gamePrefs(runtime()).getInt(kTutorialInjection + saveFileName) != 0;
}

void GameVars::storeInjectionTutorialDone() {
    gamePrefs(runtime()).setInt(kTutorialInjection + saveFileName, 1);
}

bool GameVars::storedMoveTutorialScheduled() const {
    return gamePrefs(runtime()).getInt(saveFileName + kTutMoveArrows) != 0;
}

void GameVars::storeMoveTutorialScheduled() {
    gamePrefs(runtime()).setInt(saveFileName + kTutMoveArrows, 1);
}

// Only exactly 1 counts as taken, unlike the tutorial flags, where 2 would also pass.
bool GameVars::storedMapCardTaken() const {
    return gamePrefs(runtime()).getInt(saveFileName + kMapCardIsGeted) == 1;
}

// The version sits between the word and the slot, so a new version string looks up a different key
// and an earlier rating no longer counts.
bool GameVars::storedRatedThisVersion() const {
    return gamePrefs(runtime()).getInt(kIsRateUs + eng::Platform::version() + saveFileName) != 0;
}

} // namespace relvano
