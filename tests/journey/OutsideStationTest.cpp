// The outside-station game: the wreck, walking out of it, the Calamba wait with its stored
// progress, the old train and boarding it, the letter's clock.
#include "journey/JourneyFixture.h"

#include "core/CountdownTimer.h"
#include "journey/BuyTicketManager.h"
#include "journey/Cinematic.h"
#include "journey/LabasStationGame.h"
#include "persistence/StoredKeys.h"
#include "player/Korvan.h"
#include "run/GameVars.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/UiText.h"

#include <ctime>

namespace relvano::test {
namespace {

// Builds a clock reading on a fixed winter day from a local hour and minute. tm counts years from
// 1900 and months from 0, hence the subtraction and the 11. mktime reads the fields in the
// machine's own time zone, with -1 leaving daylight saving for it to settle, so a reader that
// converts back to local time sees the same hour wherever the tests run. The day of the month
// matters: the letter test expects it back from the store.
std::chrono::system_clock::time_point localTime(int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 25;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// Adds the outside game's clips, a clock the test can set and shortcuts to the managers, the store
// and the player. The tests begin with startAt(5), because the wreck belongs to the stretch after
// the fifth station; the walk and the Calamba wait are then reached through the helpers below.
class OutsideStationTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        for (const char* clip : {"soundTrainCrash", "soundOldTrain", "soundUseSundo", "soundPaper",
                                 "soundTutut", "music_menu", "music_outsideStation", "music_oldTrain"})
            rt.audio.registerClip(clip, 1.f);
        // The fixture shares ownership of the clock it hands to the platform, so a test can move
        // the time with clock->set in the middle of a run.
        clock = std::make_shared<eng::FixedClock>(localTime(18, 40));
        rt.platform().setClock(clock);
    }

    Cinematic& cine() { return *Cinematic::instance; }
    LabasStationGame& outside() { return *LabasStationGame::instance; }
    // Takes the function that builds a key, not the key itself, since the stored names depend on
    // the save file in use. store() writes through the same path.
    int stored(std::string (*key)(std::string_view)) { return rt.prefs().getInt(key(gv().saveFileName)); }
    void store(std::string (*key)(std::string_view), int v) { rt.prefs().setInt(key(gv().saveFileName), v); }
    // Moves the player along x alone and keeps height and depth. Nothing reacts until a frame
    // runs, so a caller that wants the edge noticed must run frames afterwards.
    void putPlayerAt(float x) {
        eng::Transform& t = gv().korvan->transform();
        const eng::Vec3 p = t.position();
        t.setPosition({x, p.y, p.z});
    }
    float playerX() { return gv().korvan->transform().position().x; }
    static std::string text(const eng::SceneObject* o) { return o->getComponent<eng::UiText>()->text; }

    // From the stretch after the fifth station to the Alabang walk.
    void wreckAndWalkOut() {
        cine().UgaTheTrain();
        // 5.8 s is just past the 5.65 s at which the train goes dark and the stop mode begins;
        // before that there is no way out to walk through.
        advance(5.8);
        // 10.5 lies beyond x = 10, where the frame check sends the player out. The walk does not
        // wait for the arrow, which comes about 12 s later.
        putPlayerAt(10.5f);
        frames(2);
    }
    // On the Calamba platform, waiting.
    void waitAtCalamba() {
        // Needs wreckAndWalkOut() first. The wait starts 18 s after the arrival, so 18.1 s ends
        // just inside it.
        outside().ARRIVED_AT_CALAMBA_TRAIN();
        advance(18.1);
    }

    std::shared_ptr<eng::FixedClock> clock;
};

TEST_F(OutsideStationTest, TheWreckShakesCrashesAndGoesDarkThenTheWalkOutReachesAlabang) {
    startAt(5);
    rt.audio.clearPlayed();
    cine().UgaTheTrain();
    EXPECT_TRUE(played("soundTrainCrash")) << "the crash is heard at once";
    // Each event is bracketed by a check shortly before and shortly after it. Here 5.6 s is still
    // light and 5.7 s is dark, which pins the crash near 5.65 s.
    advance(5.6);
    EXPECT_FALSE(cine().sirangTrainInside->activeInHierarchy());
    EXPECT_FALSE(gv().IS_ON_TRAINSTOP_MODE);
    advance(0.1);
    EXPECT_TRUE(cine().sirangTrainInside->activeInHierarchy()) << "dark 5.65 s after the shaking starts";
    EXPECT_TRUE(cine().darknessBlink->activeInHierarchy());
    EXPECT_FALSE(cine().bgInsideTrain->activeInHierarchy());
    EXPECT_TRUE(gv().IS_ON_TRAINSTOP_MODE);
    // 5.7 + 11.9 = 17.6 s, just short of the arrow's 5.65 + 12 = 17.65 s; the next 0.2 s carries
    // the clock past it.
    advance(11.9);
    EXPECT_FALSE(cine().arrowGoHere->activeInHierarchy());
    advance(0.2);
    EXPECT_TRUE(cine().arrowGoHere->activeInHierarchy()) << "the arrow 12 s after the crash";

    putPlayerAt(10.5f);
    frames(2);
    // Walking out must move three numbers together: the stage, the station reached and the ticket
    // counter's station. If one stayed at 5, they would disagree about where the player is.
    EXPECT_EQ(station().stage_num, 6);
    EXPECT_EQ(station().CURRENT_STATION_NUM, 6);
    EXPECT_EQ(BuyTicketManager::instance->station_index, 6);
    EXPECT_FALSE(gv().IS_ON_TRAINSTOP_MODE);
    EXPECT_FALSE(cine().sirangTrainInside->activeInHierarchy());
    EXPECT_TRUE(cine().bgOutsideTheTrain->activeInHierarchy());
    EXPECT_TRUE(outside().stationBg->activeInHierarchy());
    EXPECT_FLOAT_EQ(playerX(), gv().korvan->YELMA_MAX_LESSTHAN_X) << "back at the left end of the walk";
    EXPECT_TRUE(station().isInvoking("generateTicket"));
}

TEST_F(OutsideStationTest, ReachingCalambaStoresTheProgressOnceAndTheWitchUndoesOnlyAWait) {
    startAt(5);
    wreckAndWalkOut();
    // Three different numbers, so a mix-up between the stored ducks, passengers and kills would
    // show.
    gv().st_badges = 3;
    gv().survivorCount = 4;
    gv().kills = 50;
    outside().ARRIVED_AT_CALAMBA_TRAIN();
    EXPECT_EQ(station().stage_num, 7);
    EXPECT_TRUE(gv().MALAPIT_NA_SA_CALAMBA_TRAIN);
    EXPECT_TRUE(outside().calambaNameBoard->activeSelf());
    EXPECT_EQ(stored(keyWaitingCalambaTrain), 1);
    EXPECT_EQ(stored(keyCalambaSavedDucks), 3);
    EXPECT_EQ(stored(keyCalambaSavedSurv), 4);
    EXPECT_EQ(stored(keyCalambaSavedKills), 50);
    EXPECT_EQ(stored(keyDateProgressSaved), 1);

    // Changed after the first arrival, so an arrival that stored again would put 99 over the 50.
    gv().kills = 99;
    outside().ARRIVED_AT_CALAMBA_TRAIN();
    EXPECT_EQ(stored(keyCalambaSavedKills), 50) << "a later arrival keeps the first statistics";

    outside().RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH();
    EXPECT_EQ(stored(keyWaitingCalambaTrain), 0);
    // The stored value has three states in these tests: 0 for no wait, 1 for waiting on the
    // platform and 2 for having boarded. The reset takes 1 back to 0 but must leave 2 alone.
    store(keyWaitingCalambaTrain, 2);
    outside().RESET_PROGRESS_TO_ZERO_IF_KILLEDBYWITCH();
    EXPECT_EQ(stored(keyWaitingCalambaTrain), 2) << "a boarded train stays boarded";
}

TEST_F(OutsideStationTest, WaitingCountdownOldTrainAndBoarding) {
    startAt(5);
    // With the witch marked as done, the countdown card needs no meeting with her; a later test
    // covers the wait where she still has to come.
    store(keyWitchDoneCalamba, 1);
    wreckAndWalkOut();
    outside().CancelAllInvokes(); // the walk's own arrival, so this one is timed here
    outside().ARRIVED_AT_CALAMBA_TRAIN();
    advance(17.9);
    EXPECT_FALSE(outside().IS_WAITING_FOR_NAGA_TRAIN);
    advance(0.2);
    EXPECT_TRUE(outside().IS_WAITING_FOR_NAGA_TRAIN) << "waiting 18 s after arrival";
    EXPECT_TRUE(gv().IS_ON_TRAINSTOP_MODE);
    EXPECT_LE(outside().paperFloor->transform().position().x, 0.6f);
    // The clock stands at 18.1 s, so 3.0 s more is 3.1 s into the wait and the next 0.4 s makes
    // 3.5 s, either side of the 3.3 s at which the card appears.
    advance(3.0);
    EXPECT_FALSE(outside().waitTimerContainer->activeInHierarchy());
    advance(0.4);
    EXPECT_TRUE(outside().waitTimerContainer->activeInHierarchy())
        << "a witch already gone: the card 3.3 s in";

    // Before the boarding arrow the platform's edge holds the player back.
    rt.input.queuePress("right");
    advance(4.0);
    rt.input.queueRelease("right");
    // The release is only queued, so a frame runs before the position is read. Stage 7 below shows
    // that four seconds of walking right did not trip the exit.
    frames(1);
    EXPECT_LT(playerX(), 10.f);
    EXPECT_EQ(station().stage_num, 7);

    // Stops on the frame the train is announced, so the times below count from there. The bound of
    // 2400 frames turns a countdown that never ends into a failure instead of an endless loop.
    for (int i = 0; i < 60 * 40 && !outside().OLD_TRAIN_ARRIVES; ++i)
        frames(1);
    ASSERT_TRUE(outside().OLD_TRAIN_ARRIVES) << "the countdown brings the train";
    EXPECT_TRUE(played("soundOldTrain"));
    EXPECT_FALSE(outside().waitTimerContainer->activeInHierarchy());
    // A second call while the train is already coming must leave the flag up.
    outside().TRAIN_ARRIVAL();
    EXPECT_TRUE(outside().OLD_TRAIN_ARRIVES);
    advance(3.4);
    EXPECT_TRUE(outside().oldTrain->activeInHierarchy());
    // 3.4 + 19.8 = 23.2 s after the announcement the boarding arrow is still hidden, and at 23.5 s
    // it must show. That check is an ASSERT because boarding below depends on the arrow.
    advance(19.8);
    EXPECT_FALSE(outside().arrowGoInsideTrain->activeInHierarchy());
    advance(0.3);
    ASSERT_TRUE(outside().arrowGoInsideTrain->activeInHierarchy());

    // The same spot that led out of the wreck now boards the old train, because the arrow is
    // showing.
    putPlayerAt(10.5f);
    frames(2);
    EXPECT_FALSE(gv().IS_ON_TRAINSTOP_MODE);
    EXPECT_FALSE(gv().MALAPIT_NA_SA_CALAMBA_TRAIN);
    EXPECT_FALSE(outside().IS_WAITING_FOR_NAGA_TRAIN);
    EXPECT_EQ(livery().currentKind, 1) << "the old livery";
    EXPECT_EQ(stored(keyWaitingCalambaTrain), 2);
    EXPECT_TRUE(cine().bgInsideTrain->activeInHierarchy());
    EXPECT_FALSE(cine().bgOutsideTheTrain->activeInHierarchy());
    EXPECT_TRUE(station().isInvoking("HINTO_SA_STATION")) << "the next stop is scheduled";
}

TEST_F(OutsideStationTest, WalkingPastTheEdgeBeforeTheArrowGoesBackToTheAlabangWalk) {
    startAt(5);
    wreckAndWalkOut();
    waitAtCalamba();
    // The edge clamp is the player's; the frame test itself still sends a player at x >= 10 out.
    cine().GoOutsideTheStation();
    // Stage 7, set on arriving at Calamba, falls back to 6, the number the first walk out gives.
    EXPECT_EQ(station().stage_num, 6);
    EXPECT_FALSE(outside().IS_WAITING_FOR_NAGA_TRAIN);
}

TEST_F(OutsideStationTest, WithoutTheWitchGoneTheCountdownWaitsForHer) {
    startAt(5);
    wreckAndWalkOut();
    waitAtCalamba();
    // This is 5.1 s into the wait: past the 3.3 s at which the card would show with the witch
    // gone, and past the 4 s by which she has walked in.
    advance(5.0);
    EXPECT_FALSE(outside().waitTimerContainer->activeInHierarchy());
    EXPECT_TRUE(gv().superZomby_witch->activeInHierarchy()) << "the witch walks in 2 to 4 s into the wait";
}

TEST_F(OutsideStationTest, GameOverClearsTheOutsideFlagsAndTheNextRunRidesTheModernTrain) {
    startAt(5);
    wreckAndWalkOut();
    outside().ARRIVED_AT_CALAMBA_TRAIN();
    // The flags and the livery are set by hand rather than waited for, so game over meets a train
    // that is both awaited and arrived.
    outside().OLD_TRAIN_ARRIVES = true;
    outside().IS_WAITING_FOR_NAGA_TRAIN = true;
    livery().SwitchToOldTrain();
    gv().callGameOver();
    EXPECT_FALSE(outside().OLD_TRAIN_ARRIVES);
    EXPECT_FALSE(outside().IS_WAITING_FOR_NAGA_TRAIN);
    EXPECT_FALSE(outside().dontGenZombyCauseNearCalamba);
    // An arrival call that comes after game over must not raise the flag again.
    outside().TRAIN_ARRIVAL();
    EXPECT_FALSE(outside().OLD_TRAIN_ARRIVES) << "no train after game over";
    // The livery is checked after 6 s, so the test does not demand that it change in the same
    // moment as game over.
    advance(6.0);
    EXPECT_EQ(livery().currentKind, 0);
    EXPECT_FALSE(outside().isInvoking("STOP_WAIT_FOR_TRAIN")) << "game over cancels the wait";
}

// The departure hour is stored as the clock's hour + 1 and shown in 12-hour form with the
// suffix of the hour now.
TEST_F(OutsideStationTest, TheLetterReadsTheInjectedClock) {
    startAt(5);
    clock->set(localTime(23, 42));
    outside().SavedWhatTimeTrainWillArrived();
    // 23 + 1 is stored as 24 and not wrapped to 0, so the day stored beside it stays the clock's
    // own.
    EXPECT_EQ(stored(keyDepartureTimeHour), 24);
    EXPECT_EQ(stored(keyDepartureTimeMin), 42);
    EXPECT_EQ(stored(keyDepartureTimeDay), 25);
    outside().OpenPaperLetter();
    // The stored 24 is shown as 12, and the suffix comes from the clock's 23.
    EXPECT_EQ(text(outside().arrivalTrainTimeTxt), "12:42 PM");
    EXPECT_EQ(text(outside().currentTimeTxt), "11:42 PM");

    clock->set(localTime(9, 15));
    // 19 shows as 7 and the minute 5 is padded to two digits, while the clock's 9 gives the
    // suffix.
    store(keyDepartureTimeHour, 19);
    store(keyDepartureTimeMin, 5);
    outside().OpenPaperLetter();
    EXPECT_EQ(text(outside().arrivalTrainTimeTxt), "7:05 AM") << "the suffix follows the hour now";
    EXPECT_EQ(text(outside().currentTimeTxt), "9:15 AM");
    EXPECT_TRUE(played("soundPaper"));

    // At 9:15 a fresh save would store 10, so a 19 that survives proves nothing was written.
    outside().SavedWhatTimeTrainWillArrived();
    EXPECT_EQ(stored(keyDepartureTimeHour), 19) << "later arrivals keep the stored time";
}

TEST_F(OutsideStationTest, TheDepartureIsOnlyStoredWhileBestIsSevenOrLess) {
    // A best station of 8 is the first value past the limit. The progress mark is still set; just
    // the departure time is left out, and hasKey tests that the key itself is absent.
    startAt(5, 8);
    outside().SavedWhatTimeTrainWillArrived();
    EXPECT_EQ(stored(keyDateProgressSaved), 1);
    EXPECT_FALSE(rt.prefs().hasKey(keyDepartureTimeHour(gv().saveFileName)));
}

TEST_F(OutsideStationTest, AStoredTimeOutOfRangeIsClampedAndLogged) {
    startAt(5);
    clock->set(localTime(14, 0));
    // The accepted hours are 1 to 24, the range of a clock hour plus one. So 31 becomes 24 and
    // shows as 12, and minute -4 becomes 0. Below, hour 0 becomes 1 and minute 75 becomes 59.
    store(keyDepartureTimeHour, 31);
    store(keyDepartureTimeMin, -4);
    // Emptied first, so an older message cannot satisfy the check for the new one.
    eng::Log::clear();
    outside().OpenPaperLetter();
    EXPECT_EQ(text(outside().arrivalTrainTimeTxt), "12:00 PM");
    EXPECT_TRUE(eng::Log::contains("out of range"));
    store(keyDepartureTimeHour, 0);
    store(keyDepartureTimeMin, 75);
    outside().OpenPaperLetter();
    EXPECT_EQ(text(outside().arrivalTrainTimeTxt), "1:59 PM");
}

// Hours above 12 lose 12, so 13 gives 1 and 24 gives 12, while 0 stays 0 and is not turned into
// 12. The function is static and needs no running game, hence the plain TEST.
TEST(OutsideClock, TwelveHourForms) {
    EXPECT_EQ(LabasStationGame::Get12HourFormatInput(0), 0);
    EXPECT_EQ(LabasStationGame::Get12HourFormatInput(12), 12);
    EXPECT_EQ(LabasStationGame::Get12HourFormatInput(13), 1);
    EXPECT_EQ(LabasStationGame::Get12HourFormatInput(24), 12);
}

} // namespace
} // namespace relvano::test
