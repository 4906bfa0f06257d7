#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include "save/GameDataFixture.h"

namespace app {
namespace {

using GDM = GameDataManager;
using SaveCrash = test::GameDataTest;

// The progress number of the save on disk: the sticker count of scene 0.
int ProgressOnDisk() {
    GDM::Reset();
    GDM::GameStartLoadData();
    if (GDM::isStopSaveToFile) return -1;
    auto it = GDM::paintSceneDataList.find(0);
    return it == GDM::paintSceneDataList.end() ? 0
                                               : static_cast<int>(it->second.paintItemsData.size());
}

// A positive whole number from the environment, or `fallback` when unset or not one.
unsigned EnvCount(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*end || value == 0 || value > 1000000) {
        ADD_FAILURE() << name << "=" << text << " is not a count; using " << fallback;
        return fallback;
    }
    return static_cast<unsigned>(value);
}

[[noreturn]] void SaveForever(int writeFd) {
    GDM::Reset();
    GDM::GameStartLoadData();
    int n = GDM::paintSceneDataList.count(0)
                ? static_cast<int>(GDM::paintSceneDataList[0].paintItemsData.size())
                : 0;
    for (;;) {
        PaintSceneData d;
        for (int i = 0; i <= n; ++i)
            d.paintItemsData.push_back({"button", "sprite", {i * 0.25f, 1, 0}, i});
        ++n;
        // Tell the parent which progress is about to be written before writing it.
        if (write(writeFd, &n, sizeof n) != sizeof n) _exit(2);
        GDM::SaveSceneProgress(0, std::move(d));
    }
}

// A child saves progress in a loop and is killed at random moments; after every kill the file
// must load and hold either the progress being written or the one before it. BIX_CRASH_KILLS
// and BIX_CRASH_SEED set the number of kills and the seed of their moments (a soak run).
TEST_F(SaveCrash, KilledWhileSavingLeavesOldOrNewProgress) {
    Log::SetConsole(false);
    const unsigned kills = EnvCount("BIX_CRASH_KILLS", 200);
    const unsigned seed = EnvCount("BIX_CRASH_SEED", 2024);
    SCOPED_TRACE("BIX_CRASH_KILLS=" + std::to_string(kills) +
                 " BIX_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 rng(seed);
    int previous = ProgressOnDisk();
    ASSERT_EQ(previous, 0);
    for (unsigned round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(500, 8000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int started = -1;
        for (int v; read(fds[0], &v, sizeof v) == sizeof v;) started = v;
        close(fds[0]);

        const int now = ProgressOnDisk();
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_GE(now, 0) << "the save file no longer loads";
        if (started < 0)
            EXPECT_EQ(now, previous);
        else
            EXPECT_TRUE(now == started || now == started - 1)
                << now << " after starting " << started;
        previous = now;
    }
    EXPECT_GT(previous, 0);
    for (const auto& e : std::filesystem::directory_iterator(DataDir()))
        EXPECT_FALSE(e.path().filename().string().starts_with(".GameData.gsv."))
            << "left behind: " << e.path();
}

// A progress save that runs out of room part-way (the file-size limit stands in for a full
// disk) is reported as not saved, and the file still loads with the progress saved before.
TEST_F(SaveCrash, ProgressSaveThatCannotBeWrittenIsReportedAndLosesNothing) {
    Log::SetConsole(false);
    GDM::GameStartLoadData();
    PaintSceneData small;
    small.paintItemsData.push_back({"b", "s", {1, 2, 0}, 0});
    ASSERT_TRUE(GDM::SaveSceneProgress(0, small));
    const auto before = std::filesystem::file_size(SaveFile());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t cap = static_cast<rlim_t>(before) + 512;
        rlimit limit{cap, cap};
        setrlimit(RLIMIT_FSIZE, &limit);
        PaintSceneData big;
        for (int i = 0; i < 500; ++i)
            big.paintItemsData.push_back({"button", "sprite", {1, 1, 0}, i});
        const bool saved = GDM::SaveSceneProgress(0, big);
        const bool logged = !Log::ErrorLines().empty();
        const bool kept = GDM::paintSceneDataList[0].paintItemsData.size() == 500;
        _exit(!saved && logged && kept ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ProgressOnDisk(), 1);
}

}  // namespace
}  // namespace app
