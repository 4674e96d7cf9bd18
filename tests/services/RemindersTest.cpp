// The Calamba reminders on an injected clock, on the game scene: what one arrival schedules, what a
// second arrival and boarding do, what a relaunch keeps, and how a due reminder fires.
#include "core/GameFixture.h"

#include "journey/LabasStationGame.h"
#include "services/mobileNotifyMe.h"

#include "engine/Notifications.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace relvano::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;

// Follows reminders from an arrival to their end on the built game scene.
// SavedWhatTimeTrainWillArrived schedules them, boardedOldTrain cancels them, and frames fire
// those whose time has come on the injected clock. The pending list is also stored in the
// preferences under kPendingKey, from which a relaunch restores it. This constant is where the
// clock starts, so expected fire times are written as offsets from it.
const auto kArrival = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// The game scene on a save folder of its own, so a test can close the game and launch it again.
class RemindersTest : public GameSceneTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier test in this process left.
        dir = fs::temp_directory_path() / ("relvano-reminders-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        rt.setPrefs(std::make_unique<eng::FilePrefs>(dir));
        rt.platform().setClock(clock);
        // Runs last, so that whatever the base set-up reads or stamps already uses this folder and
        // this clock.
        GameSceneTest::SetUp();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The game closes (saving) and starts again from the same folder, at the clock's time now.
    void relaunch() {
        // Has to come first: the new FilePrefs below is given only the folder, so unsaved values
        // would be lost.
        rt.prefs().save();
        rt.scene().clearForSceneChange();
        resetLaunchState();
        rt.setPrefs(std::make_unique<eng::FilePrefs>(dir));
        // Drops the old notification list, so pending reminders after a relaunch must come from
        // the stored ones and fired() starts empty.
        rt.setNotifications(nullptr);
        buildGameScene(rt.scene(), content);
        frames(1);
    }

    // Looked up on each call because relaunch rebuilds the scene; a reference kept across it would
    // dangle.
    LabasStationGame& outside() { return *LabasStationGame::instance; }
    mobileNotifyMe& notifier() { return *mobileNotifyMe::instance; }
    const std::vector<eng::Notification>& pending() { return rt.notifications().pending(); }

    fs::path dir;
    // Shared with the platform, so advance() here moves the time the game sees; a relaunch leaves
    // it running on.
    std::shared_ptr<eng::FixedClock> clock = std::make_shared<eng::FixedClock>(kArrival);
};

TEST_F(RemindersTest, OneArrivalSchedulesSixWithTheirTextsAndASecondArrivalNone) {
    const eng::NotificationChannel* channel = rt.notifications().findChannel("channel_id");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, 4);

    outside().SavedWhatTimeTrainWillArrived();
    struct Expected {
        int hours;
        const char* title;
        const char* text;
    };
    const Expected expected[] = {
        {1, "TRAIN JUST ARRIVED NOW!", "Play Relvano before you miss the train!"},
        {6, "TRAIN IS WAITING!", "Save you're son before the zombies get him!"},
        {12, "TRAIN IS WAITING!!!", "Train just arrived! Ride the train and save your son!"},
        {24, "TRAIN IS WAITING!!!", "Train just arrived! Ride the train and save your son!"},
        {48, "TRAIN IS WAITING!!!", "Train just arrived! Ride the train and save your son!"},
        {96, "TRAIN IS WAITING!!!", "Train just arrived! Ride the train and save your son!"},
    };
    // An assertion, not an expectation, since the loop below indexes expected by the pending
    // count.
    ASSERT_EQ(pending().size(), std::size(expected));
    for (std::size_t i = 0; i < pending().size(); ++i) {
        SCOPED_TRACE(expected[i].hours);
        EXPECT_EQ(pending()[i].fireTime, kArrival + hours(expected[i].hours));
        EXPECT_EQ(pending()[i].title, expected[i].title);
        EXPECT_EQ(pending()[i].text, expected[i].text);
        EXPECT_EQ(pending()[i].channel, "channel_id");
        EXPECT_EQ(pending()[i].smallIcon, "icon_0");
        EXPECT_EQ(pending()[i].largeIcon, "icon_1");
    }
    EXPECT_EQ(notifier().pendingNotifications, 6);

    clock->advance(std::chrono::minutes(10));
    // If this scheduled again, the list would hold 12 entries.
    outside().SavedWhatTimeTrainWillArrived();
    EXPECT_EQ(pending().size(), 6u) << "the departure is stored once, and so are its reminders";
}

TEST_F(RemindersTest, BoardingCancelsAllAlsoAfterARelaunch) {
    outside().SavedWhatTimeTrainWillArrived();
    outside().boardedOldTrain();
    EXPECT_TRUE(pending().empty());
    // Cancelling removes the stored key as well, so a later launch finds nothing to restore.
    EXPECT_FALSE(rt.prefs().hasKey(mobileNotifyMe::kPendingKey));

    // A later arrival on a fresh save, then the game is closed and opened seven hours on: the
    // 1 h and 6 h reminders passed while it was closed, the other four wait again.
    rt.prefs().deleteKey(keyDateProgressSaved(gv().saveFileName));
    // Schedules again only because the saved departure was deleted just above; with it in place
    // this would be a second arrival and add nothing.
    outside().SavedWhatTimeTrainWillArrived();
    clock->advance(hours(7));
    eng::Log::clear();
    relaunch();
    // At seven hours, 1 and 6 have passed and 12, 24, 48 and 96 remain, with the nearest in front.
    ASSERT_EQ(pending().size(), 4u);
    EXPECT_EQ(pending().front().fireTime, kArrival + hours(12));
    EXPECT_TRUE(eng::Log::contains("reminder already due at launch, dropped: TRAIN JUST ARRIVED NOW!"));
    EXPECT_TRUE(eng::Log::contains("reminder already due at launch, dropped: TRAIN IS WAITING!"));
    EXPECT_TRUE(rt.notifications().fired().empty()) << "a stale reminder is not shown late";

    outside().boardedOldTrain();
    EXPECT_TRUE(pending().empty());
    // The second launch reads the folder again, which shows the cancelling reached storage and not
    // just the list in memory.
    relaunch();
    EXPECT_TRUE(pending().empty()) << "cancelled ones stay cancelled";
}

TEST_F(RemindersTest, ADueReminderFiresOnceWhileTheGameRuns) {
    outside().SavedWhatTimeTrainWillArrived();
    // Frames advance game time but not the injected clock, so no reminder becomes due.
    frames(3);
    EXPECT_TRUE(rt.notifications().fired().empty());

    // Lands exactly on the first fire time: a reminder is due at that moment, not only after it.
    clock->advance(hours(1));
    frames(3);
    ASSERT_EQ(rt.notifications().fired().size(), 1u);
    EXPECT_EQ(rt.notifications().fired()[0].title, "TRAIN JUST ARRIVED NOW!");
    EXPECT_TRUE(eng::Log::contains("notification (not shown here): TRAIN JUST ARRIVED NOW!"))
        << "a run without a desktop records, never shows";
    EXPECT_EQ(notifier().pendingNotifications, 5);

    // Shown once: not again in this launch, and not again after a relaunch.
    frames(3);
    relaunch();
    frames(3);
    EXPECT_TRUE(rt.notifications().fired().empty());
    EXPECT_EQ(pending().size(), 5u);
    // Tells the two ways of vanishing apart: this one left the stored list when it fired, rather
    // than being found stale at launch.
    EXPECT_FALSE(eng::Log::contains("dropped: TRAIN JUST ARRIVED NOW!"));
}

TEST_F(RemindersTest, BadRequestsAreRefusedAndLogged) {
    struct Case {
        const char* title;
        int hours;
        const char* channel;
        const char* logged;
    };
    // The hours run from 1 to 8760, which is 365 days of 24. Each row breaks one rule only, so the
    // logged text shows which check refused it.
    const Case cases[] = {
        {"T", 0, "channel_id", "hours must be from 1 to 8760, got 0"},
        {"T", -3, "channel_id", "hours must be from 1 to 8760, got -3"},
        {"T", 2'000'000'000, "channel_id", "got 2000000000"},
        {"", 2, "channel_id", "refused a reminder without a title"},
        {"T", 2, "no_channel", "no channel 'no_channel'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        eng::Log::clear();
        notifier().SEND_MOBILE_NOTIFY(c.title, "text", c.hours, c.channel);
        EXPECT_TRUE(pending().empty());
        EXPECT_TRUE(eng::Log::contains(c.logged));
    }
    // Shell syntax and a line break are plain data here: the request is accepted and its title
    // kept character for character.
    notifier().SEND_MOBILE_NOTIFY("-t $(touch x)", "a\nb", 2, "channel_id");
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending()[0].title, "-t $(touch x)");
    EXPECT_EQ(pending()[0].fireTime, kArrival + hours(2));
}

TEST_F(RemindersTest, ADamagedStoredListIsDroppedWithAMessage) {
    struct Case {
        const char* stored;
        std::size_t kept;
    };
    // One hour after the clock's time, so the good entry cannot be dropped as already due.
    const std::string far = std::to_string(1'800'000'000 + 3600);
    const std::string good = R"({"title":"A","text":"B","channel":"channel_id","fire":)" + far + "}";
    // In turn: not JSON, an object where a list belongs, an entry lacking fields, and a fire time
    // far out of range.
    const Case cases[] = {
        {"not json", 0},
        {"{}", 0},
        {R"([{"title":"A"}])", 0},
        {R"([{"title":"A","text":"B","channel":"channel_id","fire":99999999999999999}])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Reaches the new launch through relaunch, which saves the preferences before rebuilding
        // the scene.
        rt.prefs().setString(mobileNotifyMe::kPendingKey, c.stored);
        eng::Log::clear();
        relaunch();
        EXPECT_EQ(pending().size(), c.kept);
        EXPECT_TRUE(eng::Log::contains("mobileNotifyMe: "));
    }
    // The bare 5 is valid JSON but no reminder, so only that entry is skipped and the list
    // survives.
    rt.prefs().setString(mobileNotifyMe::kPendingKey, "[" + good + ",5]");
    relaunch();
    EXPECT_EQ(pending().size(), 1u) << "the good entry beside a damaged one is kept";
}

} // namespace
} // namespace relvano::test
