/*
 * Tests eng::Platform: opening web addresses, page addresses kept by name, local date fields and
 * facts about the device. Subclasses override launchOpener, so openUrl still runs its own check of
 * the address while the last step is recorded or made to fail. One test keeps the real opener and
 * puts a script named xdg-open first in PATH to see which arguments reach it. The date test swaps
 * in a FixedClock, so its results do not depend on when it runs. The log belongs to the whole
 * process, so it is cleared before its lines are counted.
 */
#include "engine/Platform.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

using eng::FixedClock;
using eng::Log;
using eng::Platform;

namespace {

// Records what would have been opened instead of starting a browser.
class RecordingPlatform final : public Platform {
public:
    std::vector<std::string> opened;

protected:
    bool launchOpener(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Goes through mktime in the machine's own time zone, so the fields the platform reads back match
// in whichever zone the test runs.
std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute,
                                                int second) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0: February 2024 goes in as 124 and 1.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 has mktime work out whether daylight saving applies; 0 would claim standard time and
    // could move a summer time by an hour.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

} // namespace

TEST(Platform, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://relvano.example/shop?item=duck#top", true},
        {"HTTP://RELVANO.EXAMPLE", true},
        {"hTTpS://relvano.example", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://x; rm -rf ~", false},
        {"https://relvano.example\nrefused to open address: forged", false},
        {"https://relvano.example/\t", false},
        {"", false},
        {"ftp://relvano.example", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {" https://relvano.example", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Log::setEcho(false);
        Log::clear();
        RecordingPlatform p;
        EXPECT_EQ(p.openUrl(c.url), c.opens);
        if (c.opens) {
            EXPECT_EQ(p.opened, std::vector<std::string>{c.url});
            EXPECT_TRUE(Log::lines().empty());
        } else {
            EXPECT_TRUE(p.opened.empty());
            ASSERT_EQ(Log::lines().size(), 1u);
            // rfind from position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(Log::lines()[0].rfind("refused to open address: ", 0), 0u);
            EXPECT_EQ(Log::lines()[0].find('\n'), std::string::npos);
        }
    }

    // A newline in the address cannot forge a log line of its own.
    Log::clear();
    RecordingPlatform p;
    p.openUrl("https://relvano.example\nrefused to open address: forged");
    // The newline comes out as the four characters \x0a, which keeps the forged text inside the
    // one line.
    EXPECT_EQ(Log::lines(),
              std::vector<std::string>{
                  "refused to open address: https://relvano.example\\x0arefused to open address: forged"});
}

// A run without a window logs the address it would open and starts no opener; the check of
// the address still comes first.
TEST(Platform, ALogOnlyRunOpensNothing) {
    RecordingPlatform p;
    p.setOpenerLogsOnly(true);
    Log::clear();
    // True means the address was accepted, although nothing was started.
    EXPECT_TRUE(p.openUrl("https://example.org/page"));
    EXPECT_TRUE(Log::contains("would open address: https://example.org/page"));
    EXPECT_FALSE(p.openUrl("javascript:alert(1)"));
    EXPECT_TRUE(Log::contains("refused to open address"));
    EXPECT_TRUE(p.opened.empty());
}

TEST(Platform, SettingsNameThePagesByName) {
    Platform p;
    EXPECT_EQ(p.address("webPage"), "");
    p.setAddress("webPage", "https://example.org/");
    p.setAddress("webPage", "https://example.org/new");
    EXPECT_EQ(p.address("webPage"), "https://example.org/new");
    EXPECT_EQ(p.address("storePage"), "");
}

TEST(Platform, OpenerFailureIsReported) {
    class FailingPlatform final : public Platform {
    protected:
        bool launchOpener(const std::string&) override { return false; }
    };
    FailingPlatform p;
    EXPECT_FALSE(p.openUrl("https://relvano.example"));
}

// The script writes its argument count, a bar and its first argument. A shell on the way would act
// on the $(...), the semicolon, the backquotes and the &, and would create the file "pwned"; a
// direct start gives "1|" and the address unchanged.
TEST(Platform, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("relvano-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "opened";
    {
        // The inner scope closes the stream, so the script is fully written and no longer open for
        // writing when it is run.
        std::ofstream script(dir / "xdg-open");
        // Writes under a .part name and renames at the end, so the wait below, which looks for the
        // final name, cannot see half a file.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '"
               << out.string() << ".part' '" << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    // ${IFS} gives a shell its space without putting one in the address, which openUrl would
    // refuse.
    const std::string url =
        "https://relvano.example/$(touch${IFS}" + (dir / "pwned").string() + ");x=`id`&y=1";
    Platform p;
    bool started = p.openUrl(url);
    ::setenv("PATH", savedPath.c_str(), 1);
    // Checked only once PATH is restored: a failed ASSERT returns at once and would leave the
    // changed PATH to later tests.
    ASSERT_TRUE(started);

    // The opener runs on its own; wait for what it wrote rather than for any set time.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait gives up after about 10 seconds (1000 times 10 ms); with no file this reads as
    // empty and the comparison fails.
    std::ifstream in(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "1|" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

TEST(Platform, DateFieldsFollowTheClock) {
    struct Case {
        int year, month, day, hour, minute, second, dayOfWeek;
    };
    // A leap day, the last second of a year and the first of another. The last column counts from
    // Sunday as 0, so Thursday 29 February 2024 is 4.
    const Case cases[] = {
        {2024, 2, 29, 13, 45, 30, 4},
        {2023, 12, 31, 23, 59, 59, 0},
        {2000, 1, 1, 0, 0, 0, 6},
        {2031, 7, 19, 19, 0, 5, 6},
    };
    Platform p;
    auto clock = std::make_shared<FixedClock>(std::chrono::system_clock::time_point{});
    p.setClock(clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        clock->set(localTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
        eng::LocalDateTime now = p.localNow();
        EXPECT_EQ(now.year, c.year);
        EXPECT_EQ(now.month, c.month);
        EXPECT_EQ(now.day, c.day);
        EXPECT_EQ(now.hour, c.hour);
        EXPECT_EQ(now.minute, c.minute);
        EXPECT_EQ(now.second, c.second);
        EXPECT_EQ(now.dayOfWeek, c.dayOfWeek);
        EXPECT_EQ(p.hour(), c.hour);
    }

    // Three seconds on from 23:59:58 is 00:00:01 the next day, which in a leap year is 1 March, a
    // Friday (5).
    clock->set(localTime(2024, 2, 29, 23, 59, 58));
    clock->advance(std::chrono::seconds(3));
    EXPECT_EQ(p.year(), 2024);
    EXPECT_EQ(p.month(), 3);
    EXPECT_EQ(p.day(), 1);
    EXPECT_EQ(p.hour(), 0);
    EXPECT_EQ(p.minute(), 0);
    EXPECT_EQ(p.second(), 1);
    EXPECT_EQ(p.dayOfWeek(), 5);

    clock->set(std::chrono::system_clock::time_point{} + std::chrono::seconds(1'700'000'000));
    EXPECT_EQ(p.secondsSinceEpoch(), 1'700'000'000);
    // 1.5 seconds before the epoch rounds down to -2; cutting towards zero would give -1.
    clock->set(std::chrono::system_clock::time_point{} - std::chrono::milliseconds(1500));
    EXPECT_EQ(p.secondsSinceEpoch(), -2);
}

// The values differ between machines, so only lower bounds and non-empty text can be checked.
TEST(Platform, DeviceFacts) {
    EXPECT_GE(Platform::processorCount(), 1);
    EXPECT_FALSE(Platform::version().empty());
    EXPECT_FALSE(Platform::deviceModel().empty());
    EXPECT_GT(Platform::systemMemoryMB(), 0);
}
