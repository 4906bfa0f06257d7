#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>

#include "platform/capture/ScreenshotService.h"
#include "platform/core/Log.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveFixture.h"
#include "platform/save/SaveStoreError.h"
#include "platform/storage/Preferences.h"

namespace app {
namespace {

using SafeFileTest = test::SaveFolder;

TEST_F(SafeFileTest, WriteReplacesWholeFile) {
    const auto p = dir_ / "f.bin";
    SafeFile::Write(p, "first version");
    SafeFile::Write(p, "2");
    EXPECT_EQ(Bytes(p), "2");
    EXPECT_EQ(SafeFile::Read(p, 100), "2");
    EXPECT_THROW(SafeFile::Read(p, 0), SaveStoreError);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// Runs `write` in a child process whose files may not grow past 8 KiB (as a full disk would
// stop them), so the limit does not touch the test runner. The child's exit code: 3 when the
// writer reported the failure, 0 when it did not.
int WriteUnderASizeLimit(const std::function<bool()>& write) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(write() ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A write that runs out of room part-way must leave the old file whole and no temporary file
// behind.
TEST_F(SafeFileTest, WriteThatFailsPartWayLeavesTheOldFile) {
    const auto p = dir_ / "save.gsv";
    const std::string old(3000, 'o');
    SafeFile::Write(p, old);
    const int reported = WriteUnderASizeLimit([&] {
        try {
            SafeFile::Write(p, std::string(100000, 'n'));
        } catch (const SaveStoreError&) {
            return false;
        }
        return true;
    });
    EXPECT_EQ(reported, 3) << "the failed write was not reported";
    EXPECT_EQ(Bytes(p), old);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// A PNG of noise, which does not compress below the size limit.
CapturedImage Noise(int side) {
    CapturedImage image;
    image.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888),
                        SDL_FreeSurface);
    std::mt19937 random(7);
    auto* pixels = static_cast<Uint32*>(image.surface->pixels);
    for (int i = 0; i < side * side; ++i) pixels[i] = random();
    return image;
}

// Every writer of the player's files goes through the same safe write: a failure part-way
// keeps the file the player had and is reported.
TEST_F(SafeFileTest, FailedWritesOfPreferencesAndPicturesKeepTheOldFile) {
    struct Writer {
        const char* name;
        std::filesystem::path file;
        std::function<bool(bool large)> write;  // false when the writer reported a failure
    };
    const std::vector<Writer> writers = {
        {"preferences", Preferences::FilePath(),
         [](bool large) {
             Log::ClearLines();
             Preferences::SetString("Name", large ? std::string(100000, 'n') : "old");
             return !Log::Contains("Preferences: cannot write");
         }},
        {"thumbnail", dir_ / "SceneImage" / "3.png",
         [this](bool large) {
             return ScreenshotService::WritePng(Noise(large ? 256 : 4),
                                                dir_ / "SceneImage" / "3.png");
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(w.write(false));
        const std::string old = Bytes(w.file);
        ASSERT_FALSE(old.empty());
        EXPECT_EQ(WriteUnderASizeLimit([&] { return w.write(true); }), 3)
            << "the failed write was not reported";
        EXPECT_EQ(Bytes(w.file), old);
        size_t inFolder = 0;
        for ([[maybe_unused]] const auto& e :
             std::filesystem::directory_iterator(w.file.parent_path()))
            ++inFolder;
        EXPECT_EQ(inFolder, 1u) << "a temporary file is left";
    }
}

TEST_F(SafeFileTest, WriteIntoMissingFolderFails) {
    EXPECT_THROW(SafeFile::Write(dir_ / "no" / "such.gsv", "x"), SaveStoreError);
    EXPECT_THROW(SafeFile::Read(dir_ / "missing", 10), SaveStoreError);
}

}  // namespace
}  // namespace app
