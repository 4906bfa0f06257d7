#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "platform/core/Paths.h"
#include "platform/render/Texture.h"
#include "support/OpenedAddresses.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using GameToolsFilesTest = test::TestRuntime;

// Reads the raw bytes without GameTools, so the byte order mark stays visible.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(GameToolsFilesTest, WriteFilePutsTheByteOrderMarkAndReadFileDropsIt) {
    const std::string empty = (DataDir() / "empty.txt").string();
    GameTools::WriteFile(empty, "");
    // EF BB BF is the UTF-8 byte order mark; even an empty text gives a file of three bytes.
    EXPECT_EQ(Bytes(empty), "\xEF\xBB\xBF");
    EXPECT_EQ(GameTools::ReadFile(empty), "");

    const std::string text = (DataDir() / "zh.txt").string();
    GameTools::WriteFile(text, "熊猫在森林里\n第二行");
    EXPECT_EQ(GameTools::ReadFile(text), "熊猫在森林里\n第二行");
    // The new text is shorter than the old, so anything left of the old one would show.
    GameTools::WriteFile(text, "短");
    EXPECT_EQ(GameTools::ReadFile(text), "短");

    std::ofstream(DataDir() / "plain.txt") << "no mark";
    EXPECT_EQ(GameTools::ReadFile((DataDir() / "plain.txt").string()), "no mark");
}

TEST_F(GameToolsFilesTest, MissingFilesAndFoldersAreTheFileLayersErrors) {
    EXPECT_THROW(GameTools::ReadFile((DataDir() / "nope.txt").string()), fs::filesystem_error);
    EXPECT_THROW(GameTools::WriteFile((DataDir() / "no" / "dir.txt").string(), "x"),
                 fs::filesystem_error);
    EXPECT_THROW(GameTools::CopyFile((DataDir() / "nope").string(), (DataDir() / "b").string()),
                 fs::filesystem_error);
    EXPECT_THROW(GameTools::ReadPNG((DataDir() / "nope.png").string()), fs::filesystem_error);
    // The failed read must not have created the file.
    EXPECT_FALSE(fs::exists(DataDir() / "nope.png"));
}

TEST_F(GameToolsFilesTest, CopyFileReplacesTheTarget) {
    const auto a = DataDir() / "a.txt", b = DataDir() / "b.txt";
    GameTools::WriteFile(a.string(), "new");
    // Longer than the new content, so a copy that did not cut the target would leave a tail.
    std::ofstream(b) << "old and longer";
    GameTools::CopyFile(a.string(), b.string());
    EXPECT_EQ(Bytes(b), Bytes(a));
}

// A write that runs out of room part-way (a file-size limit in a child process, as a full disk
// would) is reported and leaves the old file whole, with no temporary file beside it.
TEST_F(GameToolsFilesTest, AFailedWriteKeepsTheOldFile) {
    const auto folder = DataDir() / "notes";
    fs::create_directories(folder);
    const auto f = folder / "note.txt";
    GameTools::WriteFile(f.string(), "old");
    // The size limit holds for a whole process, so a child takes it on and the test process can
    // still write.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process; ignored, it lets the write fail with an error
        // that WriteFile can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 8192 bytes is far below the 100000 written, so the write starts and then fails.
        rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            GameTools::WriteFile(f.string(), std::string(100000, 'n'));
        } catch (const fs::filesystem_error&) {
            // `_exit` leaves at once, so the forked copy runs no exit handlers and no further
            // tests. Code 3 means the error was reported, 0 that the write seemed to succeed.
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the failed write was not reported";
    EXPECT_EQ(GameTools::ReadFile(f.string()), "old");
    // The folder holds nothing but the note, so a second entry would be a leftover temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(GameToolsFilesTest, ReadPNGGivesTheFilesBytes) {
    const auto f = DataDir() / "bytes.bin";
    std::string bytes(70000, '\0');
    // 7 and 256 have no common factor, so the bytes run through all 256 values, zeros and line
    // breaks included; text handling would damage them.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(f, std::ios::binary) << bytes;
    const auto got = GameTools::ReadPNG(f.string());
    EXPECT_EQ(std::string(got.begin(), got.end()), bytes);
}

TEST_F(GameToolsFilesTest, LoadPNGDecodesIntoATextureOfTheImagesSize) {
    // Width and height differ, so mixing them up would be noticed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    const auto png = DataDir() / "64x32.png";
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    const Texture t = GameTools::LoadPNG(png.string());
    ASSERT_TRUE(t);
    EXPECT_EQ(t.Width(), 64);
    EXPECT_EQ(t.Height(), 32);

    const auto junk = DataDir() / "junk.png";
    std::ofstream(junk) << "this is not an image";
    Texture j;
    Log::ClearLines();
    EXPECT_NO_THROW(j = GameTools::LoadPNG(junk.string()));
    EXPECT_TRUE(j);
    EXPECT_EQ(j.Width(), 1);
    (void)GameTools::LoadPNG(junk.string());
    // The file has been loaded twice by now, but only the first failure may be logged.
    const auto errors = Log::ErrorLines();
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [&](const std::string& l) {
                          return l.starts_with("LoadPNG: " + junk.string() + " cannot be decoded");
                      }),
        1)
        << "a damaged picture is named in the log once";
    EXPECT_THROW(GameTools::LoadPNG((DataDir() / "missing.png").string()), fs::filesystem_error);
}

TEST_F(GameToolsFilesTest, LocationTextsEndWithOneSeparator) {
    EXPECT_EQ(GameTools::PersistentDataPath(), "file://" + DataDir().string() + "/");
    // The path now ends with a slash itself, which must not be doubled.
    Paths::SetPersistentData(DataDir().string() + "/");
    EXPECT_EQ(GameTools::PersistentDataPath(), "file://" + DataDir().string() + "/");
    EXPECT_TRUE(GameTools::StreamFilePath().starts_with("file:///"));
    EXPECT_TRUE(GameTools::StreamFilePath().ends_with("/"));
}

TEST_F(GameToolsFilesTest, CopyStringReachesTheClipboard) {
    GameTools::CopyString("复制 this");
    // SDL returns a copy that the caller owns and must free with `SDL_free`.
    char* got = SDL_GetClipboardText();
    EXPECT_STREQ(got, "复制 this");
    SDL_free(got);
}

TEST_F(GameToolsFilesTest, OpenURLHandsTheAddressToTheSystem) {
    // Set up before the call so that it can catch the address. The `&` must arrive as it is; a
    // shell would end the command there if it were not quoted.
    test::OpenedAddresses opened(DataDir());
    GameTools::OpenURL("https://example.org/a?b=1&c=2");
    EXPECT_EQ(opened.Wait(), "https://example.org/a?b=1&c=2");
}

}  // namespace
}  // namespace app
