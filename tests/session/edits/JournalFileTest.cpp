// The journal file of a scene: visits appended after the kept ones, the oldest dropped to stay
// within the cap, and whatever cannot be read left out without stopping anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "session/edits/JournalFile.h"
#include "support/TestRuntime.h"

namespace app {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> Visit(int n, size_t steps) {
    std::vector<std::string> lines{R"({"visit":")" + std::to_string(n) + R"(","scene":0})"};
    for (size_t i = 0; i < steps; ++i) lines.push_back(R"({"do":{"edit":"layerUp","index":0}})");
    return lines;
}

class JournalFileTest : public test::TestRuntime {};

TEST_F(JournalFileTest, KeepsTheNewestVisitsWithinTheCap) {
    const fs::path file = DataDir() / "SceneImage" / "0.journal";
    // About 40 KiB a visit: the cap holds six of them.
    for (int n = 0; n < 12; ++n) ASSERT_TRUE(JournalFile(file).Write(Visit(n, 1100)));
    EXPECT_LE(fs::file_size(file), JournalFile::kMaxBytes);
    const JournalFile read(file);
    ASSERT_FALSE(read.Visits().empty());
    EXPECT_EQ(read.Visits().back().front(), Visit(11, 0).front());
    EXPECT_GT(read.Visits().front().front(), Visit(1, 0).front()) << "the oldest went first";
    EXPECT_EQ(read.Visits().back().size(), 1101u);

    // One visit longer than the whole cap keeps its opening line and its newest steps.
    ASSERT_TRUE(JournalFile(file).Write(Visit(12, 20000)));
    EXPECT_LE(fs::file_size(file), JournalFile::kMaxBytes);
    const JournalFile big(file);
    ASSERT_EQ(big.Visits().size(), 1u);
    EXPECT_EQ(big.Visits()[0].front(), Visit(12, 0).front());
}

TEST_F(JournalFileTest, AMissingOrDamagedFileGivesWhatCanBeRead) {
    const fs::path file = DataDir() / "SceneImage" / "1.journal";
    EXPECT_TRUE(JournalFile(file).Visits().empty());
    fs::create_directories(file.parent_path());
    std::ofstream(file)
        << "{\"do\":{}}\n\x01\x02 garbage\n{\"visit\":\"a\"}\n[1,2]\n{\"undo\":1}\n{\"vis";
    const JournalFile read(file);
    ASSERT_EQ(read.Visits().size(), 1u) << "steps before any visit belong to none";
    EXPECT_EQ(read.Visits()[0], (std::vector<std::string>{R"({"visit":"a"})", R"({"undo":1})"}));
    // A folder in the file's place: the write says so.
    fs::remove(file);
    fs::create_directories(file / "in-the-way");
    EXPECT_FALSE(JournalFile(file).Write(Visit(0, 1)));
}

}  // namespace
}  // namespace app
