/*
 * Checks the reminder queue and the desktop variant that hands each due reminder to an external
 * tool. Time is passed into fireDue, so the tests move a fixed clock forward by hand and do not
 * wait for real hours. The desktop tests run a small shell script in place of the tool to see the
 * exact arguments, then name a tool that does not exist to see how the failure is logged.
 */
#include "engine/Notifications.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using Clock = std::chrono::system_clock;

// A fixed instant, so which reminders are due does not depend on when the tests run.
const Clock::time_point kNow = Clock::time_point(std::chrono::seconds(1'700'000'000));

// An offset of 0 hours is already due at kNow, which the desktop tests use.
eng::Notification reminder(const char* title, int inHours) {
    eng::Notification n;
    n.title = title;
    n.text = "text";
    n.channel = "c";
    n.fireTime = kNow + hours(inHours);
    return n;
}

TEST(Notifications, DueOnesFireOnceInFireTimeOrder) {
    eng::Log::setEcho(false);
    eng::Notifications service;
    service.schedule(reminder("late", 5));
    service.schedule(reminder("early", 1));
    service.schedule(reminder("tie", 1));
    EXPECT_EQ(service.fireDue(kNow), 0u);
    // Two hours on, both reminders set for hour 1 are due and the one for hour 5 stays queued.
    EXPECT_EQ(service.fireDue(kNow + hours(2)), 2u);
    ASSERT_EQ(service.fired().size(), 2u);
    EXPECT_EQ(service.fired()[0].title, "early");
    EXPECT_EQ(service.fired()[1].title, "tie") << "ties fire in the order scheduled";
    EXPECT_EQ(service.fireDue(kNow + hours(2)), 0u) << "each fires once";
    // Drops "late", which would otherwise fire at hour 10.
    service.cancelAll();
    EXPECT_EQ(service.fireDue(kNow + hours(10)), 0u);
    EXPECT_FALSE(service.hasPending());
}

// The desktop's tool is started from an argument list: a title that looks like an option or a
// shell command reaches it as the plain text it is.
TEST(DesktopNotifications, StartsTheToolWithTheTextsAsArguments) {
    eng::Log::setEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("relvano-notify-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path tool = dir / "fake-notify-send";
    const fs::path out = dir / "args.txt";
    {
        std::ofstream f(tool);
        // The script prints one argument per line into a temporary name and then renames it. The
        // final name therefore appears only once its content is complete, and the wait below
        // cannot read half a file.
        f << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << out.string() << ".tmp'\nmv '" << out.string()
          << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(tool, fs::perms::owner_all);

    eng::DesktopNotifications service(tool.string(), "/icons/relvano.svg");
    eng::Notification n = reminder("-u critical $(touch pwned); x", 0);
    n.text = "Save you're son";
    service.schedule(n);
    ASSERT_EQ(service.fireDue(kNow), 1u);
    // Waits up to 5 seconds (500 times 10 ms) for the script's output, as it runs in a process of
    // its own.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The "--" ends the options, so a title starting with "-u" is taken as text.
    EXPECT_EQ(args, "--app-name=Relvano\n--icon=/icons/relvano.svg\n--\n-u critical $(touch pwned); x\nSave "
                    "you're son\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    // A shell would have run touch in the working directory, so that is checked as well as the
    // test's folder.
    EXPECT_FALSE(fs::exists("pwned"));
    fs::remove_all(dir);
}

TEST(DesktopNotifications, AMissingToolIsOneLogLine) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    eng::DesktopNotifications service("relvano-no-such-notifier");
    service.schedule(reminder("TRAIN IS WAITING!", 0));
    // The reminder counts as fired even though its tool could not be started.
    EXPECT_EQ(service.fireDue(kNow), 1u);
    EXPECT_TRUE(
        eng::Log::contains("could not show the reminder \"TRAIN IS WAITING!\": relvano-no-such-notifier"));
    EXPECT_EQ(eng::Log::lines().size(), 1u);
}

} // namespace
