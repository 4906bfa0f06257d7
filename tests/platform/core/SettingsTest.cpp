#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "support/TestRuntime.h"

namespace app {
namespace {

class SettingsTest : public test::TestRuntime {
  protected:
    void WriteSettings(const std::string& text) {
        std::ofstream(Paths::PersistentData() / "settings.json") << text;
        Settings::Reload();
        Log::ClearLines();
    }
};

// Read as its JSON text, an object would become the save password and null a font file.
TEST_F(SettingsTest, ValueOfTheWrongKindIsReportedOnceAndTheDefaultUsed) {
    WriteSettings(R"({"save_password": {"a": 1}, "font_file": null, "smtp_port": 2.5,
                      "time_server_port": "124", "mail_sender": 7, "presence_url": "http://x"})");
    const struct {
        const char* key;
        const char* expected;
    } wrong[] = {
        {"save_password", "a text"}, {"font_file", "a text"}, {"smtp_port", "a whole number"}};
    EXPECT_EQ(Settings::GetString("save_password", "default"), "default");
    EXPECT_EQ(Settings::GetString("save_password", "default"), "default");
    EXPECT_EQ(Settings::GetString("font_file", ""), "");
    EXPECT_EQ(Settings::GetInt("smtp_port", 25), 25);
    const std::string file = (Paths::PersistentData() / "settings.json").string();
    const std::vector<std::string> errors = Log::ErrorLines();
    for (const auto& w : wrong) {
        const std::string line =
            file + ": \"" + w.key + "\" is not " + w.expected + "; the default is used";
        EXPECT_EQ(std::count(errors.begin(), errors.end(), line), 1) << line;
    }
    EXPECT_EQ(errors.size(), 3u);
    // Values of the right kind, and plain values standing for their text, still read.
    EXPECT_EQ(Settings::GetInt("time_server_port", 123), 124);
    EXPECT_EQ(Settings::GetString("mail_sender", ""), "7");
    EXPECT_EQ(Settings::GetString("presence_url", ""), "http://x");
}

TEST_F(SettingsTest, FileThatIsNotAnObjectSaysSoAndEveryDefaultIsUsed) {
    for (const char* text : {"[1, 2]", "\"text\"", "3"}) {
        WriteSettings(text);
        EXPECT_EQ(Settings::GetString("presence_url", "d"), "d") << text;
        EXPECT_TRUE(Log::Contains("settings.json is not a JSON object {...}; using defaults"))
            << text;
    }
}

}  // namespace
}  // namespace app
