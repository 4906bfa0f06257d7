#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/AppIdentity.h"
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
        // A change counts for this run and leaves the file, perhaps a slip of a hand edit,
        // as it is.
        Settings::PutInt("music_volume", 40);
        EXPECT_EQ(Settings::GetInt("music_volume", 100), 40) << text;
        std::ifstream in(Settings::FilePath());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

// A program with a settings folder of its own: the desktop's configuration folder is the
// test's, and the identity and the environment are put back afterwards.
class SettingsFolderTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        TestRuntime::SetUp();
        config_ = DataDir().parent_path() / "config";
        const char* old = std::getenv("XDG_CONFIG_HOME");
        oldConfigHome_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        oldIdentity_ = CurrentAppIdentity();
        SetAppIdentity({.name = "Runtime", .configFolder = "painter"});
        Paths::Reset();
        Paths::SetPersistentData(DataDir());
        Settings::Reload();
    }
    void TearDown() override {
        SetAppIdentity(oldIdentity_);
        if (oldConfigHome_)
            setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        Paths::Reset();
        Settings::Reload();
        TestRuntime::TearDown();
    }
    static unsigned Mode(const std::filesystem::path& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
    std::filesystem::path config_;
    std::optional<std::string> oldConfigHome_;
    AppIdentity oldIdentity_;
};

TEST_F(SettingsFolderTest, AFileOfTheDataFolderMovesOnceToTheConfigFolderReadableByItsOwnerOnly) {
    const std::filesystem::path old = DataDir() / "settings.json";
    const std::filesystem::path now = config_ / "painter" / "settings.json";
    std::ofstream(old) << R"({"mail_password": "secret", "smtp_port": 587})";
    std::filesystem::permissions(old, std::filesystem::perms(0644));
    EXPECT_EQ(Settings::FilePath(), now);

    EXPECT_EQ(Settings::GetString("mail_password", ""), "secret");
    EXPECT_FALSE(std::filesystem::exists(old));
    ASSERT_TRUE(std::filesystem::exists(now));
    EXPECT_EQ(Mode(now), 0600u);
    EXPECT_EQ(Mode(now.parent_path()), 0700u);
    EXPECT_FALSE(Log::Contains("secret")) << "a value reached the log";

    // A file left behind in the data folder later is not read: the config folder's is the one.
    std::ofstream(old) << R"({"mail_password": "stale"})";
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("mail_password", ""), "secret");
    EXPECT_TRUE(std::filesystem::exists(old));

    // A kept value is written in full, the safe way, and stays readable by its owner only.
    std::vector<std::string> told;
    const int id = Settings::OnChange([&](const std::string& key) { told.push_back(key); });
    Settings::PutInt("music_volume", 40);
    Settings::RemoveListener(id);
    EXPECT_EQ(told, std::vector<std::string>{"music_volume"});
    EXPECT_EQ(Mode(now), 0600u);
    std::ifstream in(now);
    const auto kept = nlohmann::json::parse(in);
    EXPECT_EQ(kept.value("music_volume", 0), 40);
    EXPECT_EQ(kept.value("smtp_port", 0), 587);
    EXPECT_EQ(kept.value("mail_password", ""), "secret");
}

}  // namespace
}  // namespace app
