/*
 * Starts the game data manager on a new, a good, a damaged or an unwritable save and checks what
 * ends up in memory, on disk, in the log and in the tips. Restart() stands for a new process: it
 * drops the records in memory and leaves the file, so whatever is found afterwards was read back.
 * An unreadable file stops saving and pauses the game, while a failed write only shows a tip and
 * play goes on. Most tests first let a normal start create a valid save and then alter it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <regex>

#include "platform/core/Settings.h"
#include "platform/save/SaveCrypto.h"
#include "save/GameDataFixture.h"
#include "support/DamagedSaves.h"

namespace app {
namespace {

using GDM = GameDataManager;

class GameStartLoad : public test::GameDataTest {};

// The values follow the sticker number, so a lost or swapped entry shows up: sticker 2 is "btn2"
// with "s2" at x = 1 and order -2.
PaintSceneData SceneWith(int index, int stickers) {
    PaintSceneData d;
    d.sceneIndex = index;
    d.offset = {0, 1, 0};
    for (int i = 0; i < stickers; ++i)
        d.paintItemsData.push_back(
            {"btn" + std::to_string(i), "s" + std::to_string(i), {i * 0.5f, -1, 0}, -i});
    return d;
}

TEST_F(GameStartLoad, FirstRunWritesTheDefaults) {
    ASSERT_TRUE(GDM::IsFirstGame());
    GDM::GameStartLoadData();
    EXPECT_TRUE(std::regex_match(GDM::playerData.playerId, std::regex("^[0-9a-f]{32}$")));
    EXPECT_EQ(GDM::playerData.playerName, "Bix");
    EXPECT_TRUE(GDM::guide.showSceneDes.empty());
    EXPECT_TRUE(GDM::paintSceneDataList.empty());
    EXPECT_TRUE(Log::Has("首次游戏数据初始化"));
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    // The first start has written the file, so the same question now gets the opposite answer.
    EXPECT_FALSE(GDM::IsFirstGame());
    EXPECT_EQ(GDM::changeCount, 0);
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(GDM::GetRealFullPath(), SaveFile().string());
    EXPECT_EQ(GDM::GetRealFullPath(), GDM::GetRealFullPath());
}

TEST_F(GameStartLoad, LaterRunRestoresEveryRecordAndWritesOnce) {
    GDM::GameStartLoadData();
    const std::string id = GDM::playerData.playerId;
    GDM::guide.showSceneDes = {2, 0};
    GDM::appData.adsVoucherCount = 3;
    GDM::overrideGameData.rewardAdsId = "r1";
    GDM::SaveGuide();
    GDM::SaveAppData();
    GDM::SaveOverrideGameData();
    // This test makes no separate call to SaveCacheToFile, so the guide, app data and override
    // records must have reached the file by the end of this save.
    ASSERT_TRUE(GDM::SaveSceneProgress(1, SceneWith(1, 3)));

    Restart();
    // The first start logged its own store and first-run lines; without clearing them the counts
    // below would include those.
    Log::ClearLines();
    GDM::GameStartLoadData();
    EXPECT_EQ(GDM::playerData.playerId, id);
    EXPECT_EQ(GDM::guide.showSceneDes, (std::vector<int>{2, 0}));
    EXPECT_EQ(GDM::appData.adsVoucherCount, 3);
    EXPECT_EQ(GDM::overrideGameData.rewardAdsId, "r1");
    // Checked before the lookup with [] below, which would insert an empty scene if the key were
    // missing.
    ASSERT_EQ(GDM::paintSceneDataList.count(1), 1u);
    const auto& scene = GDM::paintSceneDataList[1];
    ASSERT_EQ(scene.paintItemsData.size(), 3u);
    EXPECT_EQ(scene.paintItemsData[2].order, -2);
    EXPECT_EQ(scene.offset, Vec3(0, 1, 0));
    // Several records are restored, but the file is stored once for the whole start and not once
    // per record.
    EXPECT_EQ(CountLines("StoreCachedFile"), 1u);
    EXPECT_FALSE(Log::Contains("首次游戏数据初始化"));
    EXPECT_EQ(GDM::changeCount, 0);
}

TEST_F(GameStartLoad, MissingGuideKeyKeepsItsDefaults) {
    GDM::GameStartLoadData();
    const std::string id = GDM::playerData.playerId;
    SaveSettings plain = GDM::settings;
    // The save is taken apart as plain JSON and encrypted again with the same password, so the
    // missing key is the single difference from a valid file.
    SaveJson doc = SaveJson::parse(SaveStore::PlainText(plain));
    doc.erase("Guide");
    PutSave(SaveCrypto::Encrypt(doc.dump(), GDM::kDefaultPassword));

    Restart();
    GDM::guide.showSceneDes = {};
    GDM::GameStartLoadData();
    // A missing key counts as a record that was never saved, not as damage: there is no tip,
    // saving stays on and the other records load.
    EXPECT_TRUE(tips.empty());
    EXPECT_FALSE(GDM::isStopSaveToFile);
    EXPECT_TRUE(GDM::guide.showSceneDes.empty());
    EXPECT_EQ(GDM::playerData.playerId, id);
}

// Each of these in place of the save file gets the failure path, and the file stays byte for
// byte as it was through everything that would otherwise write it.
TEST_F(GameStartLoad, UnreadableFilesGetTheFailurePathAndStayOnDisk) {
    GDM::GameStartLoadData();
    const std::string good = SaveBytes();
    const std::string plain = SaveStore::PlainText(GDM::settings);
    SaveJson wrongType = SaveJson::parse(plain);
    // The file still decrypts and parses; the failure comes only when the record's text field
    // turns out to be a number.
    wrongType["PlayerData"]["value"]["playerName"] = 7;
    SaveJson wrongKind = SaveJson::parse(plain);
    // Type and value agree with each other here, but the key is expected to hold the guide record.
    wrongKind["Guide"] = SaveJson{{"type", "int"}, {"value", 1}};
    std::vector<test::DamagedSave> cases = test::DamagedSaves(good, plain, GDM::kDefaultPassword);
    cases.push_back(
        {"field of the wrong type", SaveCrypto::Encrypt(wrongType.dump(), GDM::kDefaultPassword)});
    cases.push_back(
        {"key holding another type", SaveCrypto::Encrypt(wrongKind.dump(), GDM::kDefaultPassword)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutSave(c.bytes);
        Restart();
        // The case before left a tip, an error line, a pause entry and a time scale of 0. Each is
        // reset so that every case has to produce them itself.
        tips.clear();
        Log::ClearLines();
        GameTools::PauseId.clear();
        Clock::Main().SetTimeScale(1);
        GDM::GameStartLoadData();
        // Exactly one tip and one error line: a single bad file must not be reported once per
        // record.
        EXPECT_EQ(tips, (std::vector<std::string>{"读取本地存档出错"}));
        EXPECT_EQ(Log::ErrorLines().size(), 1u);
        EXPECT_TRUE(GDM::isStopSaveToFile);
        EXPECT_EQ(GameTools::PauseId, (std::vector<std::string>{"GameData Error"}));
        EXPECT_EQ(Clock::Main().TimeScale(), 0);

        // From here each route to the file is tried in turn: a scene save, repeated guide saves,
        // passing frames and a direct store. None may touch the damaged file, which may be the
        // player's only copy.
        EXPECT_FALSE(GDM::SaveSceneProgress(0, SceneWith(0, 2)));
        for (int i = 0; i < 12; ++i) GDM::SaveGuide();
        Step(3);
        GDM::SaveCacheToFile();
        EXPECT_FALSE(Log::Contains("StoreCachedFile"));
        EXPECT_EQ(SaveBytes(), c.bytes);
    }
}

// A file-size limit makes every write of the save fail as a full disk would, while reads work.
class WritesFail {
  public:
    // Going over the limit also raises SIGXFSZ, which ends the process by default. Ignoring it
    // turns the overrun into an ordinary write error.
    WritesFail() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit goes back before the signal handler, so no write can meet the small limit while
    // the signal would end the process.
    ~WritesFail() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }

  private:
    // Limit and handler belong to the whole process, so the old values are kept here and the
    // object should live no longer than the writes it is meant to stop.
    rlimit old_{};
    void (*signal_)(int) = nullptr;
};

TEST_F(GameStartLoad, FailedWriteBackKeepsPlayingFromTheLoadedProgressWithATip) {
    GDM::GameStartLoadData();
    ASSERT_TRUE(GDM::SaveSceneProgress(2, SceneWith(2, 3)));
    const std::string good = SaveBytes();
    Restart();
    std::vector<std::string> saveTips;
    GDM::showSaveUnavailableTip = [&](const std::string& t) { saveTips.push_back(t); };
    {
        // Both the store at the start and the scene save fall inside this block, and saving works
        // again when it closes.
        WritesFail full;
        GDM::GameStartLoadData();
        EXPECT_FALSE(GDM::SaveSceneProgress(2, SceneWith(2, 4)));
    }
    EXPECT_TRUE(tips.empty()) << "not the unreadable-save tip";
    // Two writes failed, yet the player is told once.
    EXPECT_EQ(saveTips, (std::vector<std::string>{"现在不能保存进度"}));
    EXPECT_FALSE(GDM::isStopSaveToFile);
    EXPECT_TRUE(GameTools::PauseId.empty());
    // A failed write leaves the earlier file whole, still with its 3 stickers, although memory has
    // moved on to 4.
    EXPECT_EQ(SaveBytes(), good);
    // Play went on from the progress read, and a later save reaches the file.
    EXPECT_EQ(GDM::paintSceneDataList.at(2).paintItemsData.size(), 4u);
    EXPECT_TRUE(GDM::SaveSceneProgress(2, SceneWith(2, 5)));
    Restart();
    GDM::GameStartLoadData();
    EXPECT_EQ(GDM::paintSceneDataList.at(2).paintItemsData.size(), 5u);
}

TEST_F(GameStartLoad, RecordLoadsDuringPlayAfterAFailedStartKeepWhatIsInMemory) {
    PutSave("not a save file");
    Restart();
    GDM::GameStartLoadData();
    ASSERT_TRUE(GDM::isStopSaveToFile);
    // Put straight into memory, as saving is stopped and the file could not supply it.
    GDM::paintSceneDataList[1] = SceneWith(1, 2);
    // A scene opened behind the error tip loads its progress: play goes on, nothing is lost.
    EXPECT_NO_THROW(GDM::LoadPaintSceneData());
    EXPECT_NO_THROW(GDM::LoadGuide());
    EXPECT_EQ(GDM::paintSceneDataList.at(1).paintItemsData.size(), 2u);
    EXPECT_TRUE(Log::Contains("PaintSceneData kept in memory"));
    EXPECT_EQ(SaveBytes(), "not a save file");
}

TEST_F(GameStartLoad, FailureKeepsRecordsLoadedBeforeTheBadKey) {
    GDM::GameStartLoadData();
    GDM::appData.adsVoucherCount = 9;
    GDM::SaveAppData();
    // Writes the voucher count to disk now, so that the document edited below contains it.
    GDM::SaveCacheToFile();
    SaveJson doc = SaveJson::parse(SaveStore::PlainText(GDM::settings));
    // A number where the id should be text makes this one record unreadable, while the rest of the
    // document stays valid.
    doc["PlayerData"] = SaveJson{{"type", "PlayerData"}, {"value", {{"playerId", 1}}}};
    PutSave(SaveCrypto::Encrypt(doc.dump(), GDM::kDefaultPassword));

    Restart();
    GDM::GameStartLoadData();
    EXPECT_TRUE(GDM::isStopSaveToFile);
    // App data is read before the player data fails, so it keeps the value from the file.
    EXPECT_EQ(GDM::appData.adsVoucherCount, 9);
    // A failed record is left empty; no new id is made up for a player who may already have one.
    EXPECT_TRUE(GDM::playerData.playerId.empty());
}

TEST_F(GameStartLoad, PasswordIsASetting) {
    // Set before the start, because the start already writes the first save with this password.
    Settings::Set("save_password", "another one");
    GDM::GameStartLoadData();
    const auto plain = SaveCrypto::Decrypt(SaveBytes(), "another one");
    // A wrong key passes the padding check about once in 256 tries: compare the text too.
    try {
        // Either outcome passes: the wrong password gives different text, or decryption throws and
        // the handler below accepts it.
        EXPECT_NE(SaveCrypto::Decrypt(SaveBytes(), GDM::kDefaultPassword), plain);
    } catch (const SaveStoreError&) {
    }
}

}  // namespace
}  // namespace app
