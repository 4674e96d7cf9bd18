// Kills a process in the middle of writing its preference file, over and over, and checks that
// every relaunch finds a complete set of values: the last saved or an earlier one, never a mix,
// never nothing once something was saved, and never a crash.
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void writeForever(const std::filesystem::path& dir) {
    eng::Log::setEcho(false);
    eng::FilePrefs prefs(dir);
    int generation = prefs.getInt("generation");
    for (;;) {
        ++generation;
        prefs.setInt("generation", generation);
        prefs.setFloat("copyFloat", static_cast<float>(generation) * 0.5f);
        prefs.setString("copyText", "gen-" + std::to_string(generation) + std::string(200, 'x'));
        prefs.save();
    }
}

TEST(PrefsCrashTest, KilledWriterAlwaysLeavesACompleteFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("relvano-crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    eng::Log::setEcho(false);

    int lastSeen = 0;
    int kills = 0;
    for (int round = 0; round < 1000; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(dir);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;

        eng::FilePrefs reread(dir);
        const int generation = reread.getInt("generation");
        ASSERT_GE(generation, lastSeen) << "round " << round << ": saved values were lost";
        if (generation > 0) {
            EXPECT_EQ(reread.getFloat("copyFloat"), static_cast<float>(generation) * 0.5f)
                << "round " << round;
            EXPECT_EQ(reread.getString("copyText"),
                      "gen-" + std::to_string(generation) + std::string(200, 'x'))
                << "round " << round;
        }
        lastSeen = generation;
    }
    EXPECT_GE(kills, 990);
    EXPECT_GT(lastSeen, 0) << "the writer never completed a save";
    eng::Log::setEcho(true);
    std::filesystem::remove_all(dir);
}

} // namespace
