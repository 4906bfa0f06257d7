/*
 * Checks that integer and string preferences are written to disk and read back. Pointing the
 * persistent data folder elsewhere and back makes the next lookup read the file again, so a value
 * that was only held in memory would fail. Fallbacks are checked for absent keys and for keys of
 * the other kind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Paths.h"
#include "platform/storage/Preferences.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class PreferencesTest : public test::TestRuntime {};

TEST_F(PreferencesTest, ValuesSurviveAFreshRead) {
    EXPECT_FALSE(Preferences::HasKey("Audio"));
    EXPECT_EQ(Preferences::GetInt("Audio", 7), 7);
    // A stored 0 must not pass for an absent key: the later read gives 0, not its fallback of 1.
    Preferences::SetInt("Audio", 0);
    Preferences::SetString("GetOnlinePlayerCount_PlayerId", "0123456789abcdef0123456789abcdef");

    // Another folder and back: the values are read from the file again.
    Paths::SetPersistentData(DataDir() / "elsewhere");
    EXPECT_FALSE(Preferences::HasKey("Audio"));
    Paths::SetPersistentData(DataDir());
    EXPECT_TRUE(Preferences::HasKey("Audio"));
    EXPECT_EQ(Preferences::GetInt("Audio", 1), 0);
    EXPECT_EQ(Preferences::GetString("GetOnlinePlayerCount_PlayerId"),
              "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath().string() + ".tmp"));
}

TEST_F(PreferencesTest, AKeyOfTheOtherKindReadsAsTheFallback) {
    Preferences::SetString("Audio", "1");
    // The string "1" is not converted to a number, so the fallback comes back.
    EXPECT_EQ(Preferences::GetInt("Audio", 5), 5);
    Preferences::SetInt("Name", 3);
    EXPECT_EQ(Preferences::GetString("Name", "none"), "none");
    Preferences::DeleteKey("Name");
    EXPECT_FALSE(Preferences::HasKey("Name"));
}

TEST_F(PreferencesTest, AnUnreadableFileStartsEmptyAndIsReplacedWhole) {
    const auto other = DataDir() / "broken";
    std::filesystem::create_directories(other);
    std::ofstream(other / "prefs.json") << "{\"Audio\": 1,";  // cut off mid-write
    Paths::SetPersistentData(other);
    EXPECT_FALSE(Preferences::HasKey("Audio"));
    EXPECT_TRUE(Log::Contains("is unreadable"));
    Preferences::SetInt("Audio", 1);
    Paths::SetPersistentData(DataDir());
    // Coming back forces a read of the rewritten file, which must now parse.
    Paths::SetPersistentData(other);
    EXPECT_EQ(Preferences::GetInt("Audio"), 1);
}

}  // namespace
}  // namespace app
