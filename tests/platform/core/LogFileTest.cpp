/*
 * Writes far more than one log file may hold and checks that the current file and two older ones
 * remain, the current and the oldest within the limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class LogFileTest : public test::TestRuntime {};

TEST_F(LogFileTest, FileRotatesAtItsSizeKeepingTwoOldFiles) {
    namespace fs = std::filesystem;
    const fs::path file = DataDir() / "game.log";
    constexpr size_t kLimit = 64 << 10;
    Log::OpenFile(file.string(), kLimit);
    const std::string line(200, 'x');
    // At least 400,000 bytes against 65,536 per file: more than three files hold, so the oldest
    // must be dropped.
    for (int i = 0; i < 2000; ++i) Log::Info(line);  // about six times the limit
    EXPECT_LE(fs::file_size(file), kLimit);
    EXPECT_TRUE(fs::exists(DataDir() / "game.1.log"));
    EXPECT_TRUE(fs::exists(DataDir() / "game.2.log"));
    EXPECT_FALSE(fs::exists(DataDir() / "game.3.log"));
    EXPECT_LE(fs::file_size(DataDir() / "game.2.log"), kLimit);
}

}  // namespace
}  // namespace app
