/*
 * Compares the key formed for a sample slot with its full literal spelling.
 */
#include "persistence/StoredKeys.h"

#include <gtest/gtest.h>

namespace {

// The order of word and slot is the save format: a swapped key would start that value over at 0.
TEST(StoredKeysTest, KeysJoinTheWordAndTheSlotInTheStoredOrder) {
    using namespace relvano;
    // Stands out from the key words, so the literals show on which side the slot lands:
    // highScoreSLOT against SLOThowOldAreYou.
    const std::string s = "SLOT";
    // The right-hand strings are written out by hand and must stay as they are, unusual spellings
    // such as fbIsCllaim included, because a respelled key is a different key. keyIsRateUs also
    // puts a version between word and slot, and changingKey carries no slot, being the counter
    // from which slot names are made.
    const std::pair<std::string, const char*> keys[] = {
        {keyHighScore(s), "highScoreSLOT"},
        {keyIsFirstTry(s), "isFirstTrySLOT"},
        {keyOvKills(s), "ov_killsSLOT"},
        {keyOvHeadshots(s), "ov_headshotsSLOT"},
        {keyOvSurvivor(s), "ov_survivorSLOT"},
        {keyOvBestStation(s), "ov_bestStationSLOT"},
        {keyOvBadges(s), "ov_badgesSLOT"},
        {keyHowOldAreYou(s), "SLOThowOldAreYou"},
        {keySaveTotalDucks(s), "SLOTSAVE_TOTAL_DUCKS"},
        {keySaveTotalSurvivor(s), "SLOTSAVE_TOTAL_SURVIVOR"},
        {keyTutorialInjection(s), "tutorialInjectionSLOT"},
        {keyTutMoveArrows(s), "SLOTtutmoveArrows"},
        {keyIsDoneShowingIntro(s), "SLOT_isDoneShowingIntro"},
        {keyFbIsClaim(s), "SLOT_fbIsCllaim"},
        {keyTutorialArrowPop(s), "SLOTtutorialArrowPop"},
        {keyIsRateUs("0.1.0", s), "isRateus_0.1.0SLOT"},
        {keyTuroArrow2(s), "SLOTturoArrow2"},
        {keyShowOnce(s, "popUpShop"), "SLOTpopUpShop"},
        {keyMapcardIsGeted(s), "SLOTmapcardIsGeted"},
        {keyDepartureTimeDay(s), "SLOTdepartureTimeDay"},
        {keyDepartureTimeMonth(s), "SLOTdepartureTimeMonth"},
        {keyDepartureTimeYear(s), "SLOTdepartureTimeYear"},
        {keyDepartureTimeHour(s), "SLOTdepartureTimeHour"},
        {keyDepartureTimeMin(s), "SLOTdepartureTimeMin"},
        {std::string(kChangingKey), "changingKey"},
    };
    for (const auto& [formed, expected] : keys)
        EXPECT_EQ(formed, expected);
}

} // namespace
