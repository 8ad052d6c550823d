// The settings file survives a kill at any point of a save: a child process
// saves snapshots as fast as it can and is killed (SIGKILL) after a random
// delay, a thousand times; each time the file is whole and one of the
// snapshots, and the next start takes away any half-written temporary.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/data/file_finder.h"
#include "engine/store/settings_store.h"
#include "engine/testing/test_world.h"

using namespace eng;

namespace {

// Every snapshot ties its values together, so a mix of two is caught.
void save(SettingsStore& s, int i) {
    s.setInt("counter", i);
    s.setInt("MyMultiLanguageID", i % 55);
    s.setBool("IsLocalAppLanguage", i % 2 == 1);
    s.flush();
}

int temporaries(const std::string& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        n += FileFinder::isOwnTemporary(e.path().filename().string());
    return n;
}

}  // namespace

TEST(SettingsKill, AKilledSaveLeavesTheOldFileOrTheNewOne) {
    eng::testing::TestWorld w;
    const std::string dir = w.writableDir();
    {
        SettingsStore first;
        first.open(dir);
        save(first, 1);
    }
    std::mt19937 rng(20261224);
    int kills = 0, midWrite = 0, advanced = 0, last = 1;
    for (int round = 0; round < 1000; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore s;
            s.open(dir);
            for (int i = s.getInt("counter") + 1;; ++i) save(s, i);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(rng));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        midWrite += temporaries(dir) > 0;

        // The next start, as the game does it: stale temporaries go, then the store opens.
        FileFinder::removeStaleTemporaries(dir);
        ASSERT_EQ(temporaries(dir), 0);
        SettingsStore s;
        s.open(dir);
        ASSERT_TRUE(s.has("counter")) << "round " << round << ": the file is gone or damaged";
        int i = s.getInt("counter");
        ASSERT_GE(i, last) << "round " << round << ": an older file came back";
        ASSERT_EQ(s.getInt("MyMultiLanguageID"), i % 55) << "round " << round;
        ASSERT_EQ(s.getBool("IsLocalAppLanguage"), i % 2 == 1) << "round " << round;
        advanced += i > last;
        last = i;
    }
    EXPECT_EQ(kills, 1000);
    // The delays reach into the saves: some kills land while a temporary is
    // being written, and some after a new snapshot took the old one's place.
    EXPECT_GT(midWrite, 0);
    EXPECT_GT(advanced, 0);
    std::printf("settings kills: %d, %d with a temporary half written, %d saves reached %d\n", kills, midWrite,
                advanced, last);
}
