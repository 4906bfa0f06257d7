/*
 * Checks when stored records reach the save file and what the file then holds. Each test starts
 * from a loaded game with an empty log, stores records through the static manager, and judges the
 * result by the bytes on disk and the two log lines a write leaves. Record saves only raise a
 * shared change count until the tenth, while a progress save or SaveCacheToFile() writes directly.
 * Where a test calls Restart() and then GameStartLoadData(), it does so to read the file instead
 * of the memory the test has just filled.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/save/SaveCrypto.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/TimerService.h"
#include "save/GameDataFixture.h"

namespace app {
namespace {

using GDM = GameDataManager;

class WriteOut : public test::GameDataTest {
  protected:
    // The log is cleared last, after the start-up load, so that SaveLines() sees only what the
    // test body causes.
    void SetUp() override {
        GameDataTest::SetUp();
        GDM::GameStartLoadData();
        Log::ClearLines();
    }
    // Keeps the log order, so a test can compare the whole sequence: a write set off by the change
    // count gives both lines, a direct write gives "StoreCachedFile" alone.
    std::vector<std::string> SaveLines() const {
        std::vector<std::string> out;
        for (const auto& l : Log::Lines())
            if (l == "最大改动自动存储" || l == "StoreCachedFile") out.push_back(l);
        return out;
    }
};

TEST_F(WriteOut, TenthRecordSaveWritesTheFile) {
    Step(1);
    const std::string before = SaveBytes();
    // Nine is one short of the limit: neither the file nor the log may change, however many steps
    // follow.
    for (int i = 0; i < 9; ++i) GDM::SaveGuide();
    Step(3);
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_TRUE(SaveLines().empty());
    GDM::SaveGuide();
    Step(1);
    EXPECT_NE(SaveBytes(), before);
    EXPECT_EQ(SaveLines(), (std::vector<std::string>{"最大改动自动存储", "StoreCachedFile"}));
    // The write sets the count back to 0; if it stayed at ten, the further steps below would write
    // again and the log would grow past two lines.
    EXPECT_EQ(GDM::changeCount, 0);
    Step(3);
    EXPECT_EQ(SaveLines().size(), 2u);
}

// Three more loads followed by ClearAll() must leave as many timers and tasks as the single load
// in SetUp() did. The ten saves then check the same thing from outside: a second watcher left
// running could add a second pair of lines.
TEST_F(WriteOut, LoadingAgainLeavesOneWatcherAndNoWorkEachFrame) {
    const size_t timers = TimerService::Main().Count();
    const size_t tasks = TaskScheduler::Main().Count();
    for (int i = 0; i < 3; ++i) GDM::GameStartLoadData();
    GDM::ClearAll();
    EXPECT_EQ(TimerService::Main().Count(), timers);
    EXPECT_EQ(TaskScheduler::Main().Count(), tasks);
    Log::ClearLines();
    for (int i = 0; i < 10; ++i) GDM::SaveGuide();
    Step(2);
    EXPECT_EQ(SaveLines(), (std::vector<std::string>{"最大改动自动存储", "StoreCachedFile"}));
}

TEST_F(WriteOut, RecordsStoredBeforeTheStartUpLoadNeverWriteTheFile) {
    const std::string before = SaveBytes();
    Restart();
    // Twelve is past the limit of ten, so it is the absent start-up load that holds the write
    // back, not the count.
    for (int i = 0; i < 12; ++i) GDM::SaveGuide();
    Step(2);
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_TRUE(SaveLines().empty());
}

TEST_F(WriteOut, WatcherRunsWhilePaused) {
    // With a time scale of 0 game time stands still, so a watcher that counted scaled time would
    // not get to the write within the step.
    Clock::Main().SetTimeScale(0);
    for (int i = 0; i < 10; ++i) GDM::SaveGuide();
    Step(1);
    EXPECT_EQ(SaveLines(), (std::vector<std::string>{"最大改动自动存储", "StoreCachedFile"}));
}

TEST_F(WriteOut, ProgressSaveWritesAtOnce) {
    // These two saves leave a count of 2 behind, which the direct write below has to take back to
    // 0, since it writes them out too.
    GDM::SaveGuide();
    GDM::SaveGuide();
    PaintSceneData d;
    d.sceneIndex = 2;
    ASSERT_TRUE(GDM::SaveSceneProgress(2, d));
    EXPECT_EQ(GDM::changeCount, 0);
    // No Step comes before this check, and the line of the automatic write is missing: the file
    // was written inside SaveSceneProgress() itself.
    EXPECT_EQ(SaveLines(), (std::vector<std::string>{"StoreCachedFile"}));
    Restart();
    GDM::GameStartLoadData();
    EXPECT_EQ(GDM::paintSceneDataList.count(2), 1u);
    EXPECT_TRUE(GDM::paintSceneDataList[2].paintItemsData.empty());
}

TEST_F(WriteOut, ClearAllThrowsAwayUnwrittenSaves) {
    GDM::guide.showSceneDes = {4};
    GDM::SaveGuide();
    int called = 0;
    GDM::beforeQuitSave.push_back([&] { ++called; });
    GDM::ClearAll();
    // The callbacks registered for quitting still run, once, although the records stored before
    // are dropped and not written.
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(GDM::guide.showSceneDes.empty());
    EXPECT_EQ(GDM::changeCount, 0);
    EXPECT_FALSE(GDM::isStopSaveToFile);
}

TEST_F(WriteOut, BackupRestoreAndRestartBringBackTheBackedUpRecords) {
    GDM::guide.showSceneDes = {1};
    GDM::SaveGuide();
    // One record save is far below the limit of ten, so the write has to be asked for; otherwise
    // the backup would be taken of a file without {1}.
    GDM::SaveCacheToFile();
    GDM::BackupData();
    EXPECT_TRUE(Log::Has("备份存档"));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "GameData.gsv.bac"));

    GDM::guide.showSceneDes = {1, 5};
    GDM::SaveGuide();
    GDM::SaveCacheToFile();
    GDM::RestoreFromBackupData();
    EXPECT_TRUE(Log::Has("恢复存档"));
    EXPECT_EQ(GDM::guide.showSceneDes, (std::vector<int>{1, 5}));  // memory is not reloaded

    Restart();
    GDM::GameStartLoadData();
    // The file held {1} at the backup and {1, 5} after the second write; restoring put {1} back on
    // disk, and only this new load brings it into memory.
    EXPECT_EQ(GDM::guide.showSceneDes, (std::vector<int>{1}));
}

TEST_F(WriteOut, BackupCopiesOnlyASaveThatReadsAndNothingWithoutOne) {
    const std::filesystem::path backup = DataDir() / "GameData.gsv.bac";
    GDM::BackupData();
    const std::string good = SaveBytes();
    ASSERT_TRUE(std::filesystem::exists(backup));

    // A file that cannot be read must not replace the good backup, which is compared byte for byte
    // below.
    PutSave("not a save");
    GDM::BackupData();
    std::ifstream in(backup, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);
    EXPECT_TRUE(Log::Contains("The save file is not backed up"));

    std::filesystem::remove(SaveFile());
    // The earlier backup is removed as well, or its presence would say nothing about the call that
    // follows.
    std::filesystem::remove(backup);
    EXPECT_NO_THROW(GDM::BackupData());
    EXPECT_FALSE(std::filesystem::exists(backup));
}

// After the copy in memory is discarded, the next record save and write-out must start from the
// file on disk; writing only the keys saved since would lose the profile and the progress.
TEST_F(WriteOut, WriteAfterDiscardKeepsWhatIsOnDisk) {
    const std::string id = GDM::playerData.playerId;
    PaintSceneData d;
    d.paintItemsData.push_back({"b", "s", {1, 1, 0}, 0});
    ASSERT_TRUE(GDM::SaveSceneProgress(0, d));
    GDM::BackupData();
    GDM::RestoreFromBackupData();
    GDM::SaveGuide();
    GDM::SaveCacheToFile();
    // This is the second discard. Only the app data is saved after it, yet the player id and the
    // progress must still be found at the end.
    GDM::DeleteFile();
    GDM::SaveAppData();
    GDM::SaveCacheToFile();

    Restart();
    GDM::GameStartLoadData();
    EXPECT_EQ(GDM::playerData.playerId, id);
    ASSERT_EQ(GDM::paintSceneDataList.count(0), 1u);
    EXPECT_EQ(GDM::paintSceneDataList[0].paintItemsData.size(), 1u);
}

// Counts the queued events that name the save file. The descriptor must be non-blocking: read()
// then fails on an empty queue and ends the loop, where a blocking one would wait forever. Events
// vary in length, so each step adds the header and the name's length, and an event without a name
// has length 0 and is passed over.
size_t ReplacementsOfSave(int fd) {
    size_t n = 0;
    alignas(inotify_event) char buf[8192];
    for (ssize_t len; (len = read(fd, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + len;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            if (e->len && std::strcmp(e->name, "GameData.gsv") == 0) ++n;
            p += sizeof(inotify_event) + e->len;
        }
    }
    return n;
}

TEST_F(WriteOut, ExportGivesPlainTextAndNeverWritesItToTheFile) {
    GDM::guide.showSceneDes = {3};
    GDM::SaveGuide();
    int called = 0;
    GDM::beforeQuitSave.push_back([&] { ++called; });

    const int fd = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(fd, 0);
    // Both ways of writing are watched: a rename onto the name and a write in place. A temporary
    // file under another name is not counted.
    ASSERT_GE(inotify_add_watch(fd, DataDir().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    const auto text = GDM::GetDecryptedData();
    const size_t replacements = ReplacementsOfSave(fd);
    close(fd);

    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(called, 1);
    const SaveJson doc = SaveJson::parse(*text);
    for (const char* key : {"OverrideGameData", "AppData", "PlayerData", "Guide", "PaintSceneData"})
        EXPECT_TRUE(doc.contains(key)) << key;
    EXPECT_EQ(doc["Guide"]["value"]["showSceneDes"], SaveJson::array({3}));
    EXPECT_EQ(replacements, 1u) << "the file was written more than once (once in the clear?)";
    // The file decrypts to exactly the returned text, so the guide stored above, not yet written
    // at that point, went into both.
    EXPECT_EQ(SaveCrypto::Decrypt(SaveBytes(), GDM::kDefaultPassword), *text);
    EXPECT_EQ(GDM::settings.encryption, SaveEncryption::AES);
    EXPECT_TRUE(Log::ErrorLines().empty());
}

TEST_F(WriteOut, ImportReadsPlainTextAndWritesItBackEncrypted) {
    SaveJson doc = SaveJson::parse(*GDM::GetDecryptedData());
    doc["PlayerData"]["value"]["playerName"] = "小明";
    PutSave(doc.dump());
    Restart();
    GDM::SetEncryptedData();
    EXPECT_EQ(GDM::playerData.playerName, "小明");
    EXPECT_EQ(GDM::settings.encryption, SaveEncryption::AES);
    const SaveJson back = SaveJson::parse(SaveCrypto::Decrypt(SaveBytes(), GDM::kDefaultPassword));
    EXPECT_EQ(back["PlayerData"]["value"]["playerName"], "小明");
    // The second restart proves that the new name comes from the re-encrypted file and not from
    // the memory the import filled.
    Restart();
    GDM::GameStartLoadData();
    EXPECT_EQ(GDM::playerData.playerName, "小明");
}

// Returns what the command prints, or an empty string if it cannot be started. The exit status is
// not looked at, so callers have to check the output itself.
std::string Capture(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

// The file is read back with tools that share no code with the game: Python's PBKDF2 for the
// key and the openssl command for AES-128-CBC.
TEST_F(WriteOut, FileDecryptsWithIndependentTools) {
    const std::string bytes = SaveBytes();
    char iv[33] = {};
    // The first 16 bytes serve both as the salt of the key and as the IV. Each round writes two
    // digits and a zero that the next round overwrites, 33 characters in the end. Without the cast
    // a byte such as 0x80 could be sign-extended and print as "ff".
    for (int i = 0; i < 16; ++i)
        std::snprintf(iv + 2 * i, 3, "%02x", static_cast<unsigned char>(bytes[i]));
    const auto cipher = DataDir() / "cipher.bin";
    // The temporary stream closes at the end of the statement, so the whole cipher text is on disk
    // before openssl opens it.
    std::ofstream(cipher, std::ios::binary) << bytes.substr(16);
    std::string key = Capture(
        std::string(
            "/usr/bin/python3 -c \"import hashlib,sys; print(hashlib.pbkdf2_hmac('sha1', b'") +
        GDM::kDefaultPassword + "', bytes.fromhex(sys.argv[1]), 100, 16).hex())\" " + iv);
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    ASSERT_EQ(key.size(), 32u) << key;
    const std::string plain =
        Capture("openssl enc -d -aes-128-cbc -K " + key + " -iv " + iv + " -in " + cipher.string());
    // Exceptions are turned off, so a wrong key shows up as a discarded document and the start of
    // the output can be printed.
    const SaveJson doc = SaveJson::parse(plain, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << plain.substr(0, 80);
    for (const char* k : {"OverrideGameData", "AppData", "PlayerData", "Guide", "PaintSceneData"})
        EXPECT_TRUE(doc.contains(k)) << k;
    EXPECT_EQ(doc["PlayerData"]["value"]["playerId"], GDM::playerData.playerId);
}

}  // namespace
}  // namespace app
