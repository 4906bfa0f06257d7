/*
 * Exercises the save store through its two locations: with Cache, changes stay in memory until
 * they are written out, and with File, calls work on the disk file. Tests save values in one, then
 * read the same path through the other, or clear the cache, to see what really reached the disk.
 * Both share one path and password, so the encryption setting must match the one the file was
 * written with. The fixture supplies a fresh folder and an empty cache.
 */
#include <gtest/gtest.h>

#include "platform/save/SaveCrypto.h"
#include "platform/save/SaveFixture.h"
#include "platform/save/SaveStore.h"
#include "support/DamagedSaves.h"

namespace app {

struct Sample {
    std::string name;
    std::vector<int> numbers;
    Vec3 where;
};
// Names the fields to be stored; the record's name also goes into the file as the entry's type, as
// the first test checks.
RUNTIME_SAVE_RECORD(Sample, name, numbers, where)

namespace {

class SaveStoreTest : public test::SaveFolder {
  protected:
    // Settings for the in-memory copy, encrypted when it is written out.
    SaveSettings Cache(SaveEncryption enc = SaveEncryption::AES) const {
        SaveSettings s;
        s.path = "Test.gsv";
        s.encryption = enc;
        s.password = "pw123456";
        s.location = SaveLocation::Cache;
        return s;
    }
    // The same save addressed on disk. Plain by default, so that a test can parse the raw bytes as
    // JSON; pass AES to read what Cache() settings wrote.
    SaveSettings File(SaveEncryption enc = SaveEncryption::None) const {
        SaveSettings s = Cache(enc);
        s.location = SaveLocation::File;
        return s;
    }
};

TEST_F(SaveStoreTest, TypedValuesComeBackWithTheirTypeNames) {
    const SaveSettings s = File();
    SaveStore::Save("n", 7, s);
    SaveStore::Save("text", std::string("熊猫"), s);
    SaveStore::Save("rec", Sample{"a", {1, -2}, {1, 2, 3}}, s);
    std::map<int, Sample> map{{2, Sample{"two", {}, {}}}};
    SaveStore::Save("map", map, s);

    // Drops whatever is in memory, so the loads below cannot be answered from a cached copy.
    SaveStore::ClearCache();
    EXPECT_EQ(SaveStore::Load("n", 0, s), 7);
    EXPECT_EQ(SaveStore::Load("text", std::string(), s), "熊猫");
    const Sample r = SaveStore::Load("rec", Sample{}, s);
    EXPECT_EQ(r.name, "a");
    EXPECT_EQ(r.numbers, (std::vector<int>{1, -2}));
    EXPECT_EQ(r.where, Vec3(1, 2, 3));
    EXPECT_EQ((SaveStore::Load("map", std::map<int, Sample>{}, s)).at(2).name, "two");
    // The second argument sets the type to read and is the answer when the key is absent.
    EXPECT_EQ(SaveStore::Load("absent", 42, s), 42);

    const SaveJson doc = SaveJson::parse(Bytes(SaveStore::FilePath("Test.gsv")));
    EXPECT_EQ(doc["rec"]["type"], "Sample");
    EXPECT_EQ(doc["map"]["type"], "Dictionary<int,Sample>");
    EXPECT_EQ(doc["n"]["type"], "int");
}

// The fallback value covers an absent key only. A key that holds another type throws, so a
// mismatch is not mistaken for a missing entry.
TEST_F(SaveStoreTest, KeyOfAnotherTypeIsAnError) {
    const SaveSettings s = File();
    SaveStore::Save("k", std::string("x"), s);
    EXPECT_THROW(SaveStore::Load("k", 0, s), SaveStoreError);
    SaveStore::Save("rec", 5, s);
    EXPECT_THROW(SaveStore::Load("rec", Sample{}, s), SaveStoreError);
}

TEST_F(SaveStoreTest, CacheChangesTheFileOnlyWhenWrittenOut) {
    const SaveSettings s = Cache();
    SaveStore::Save("a", 1, s);
    EXPECT_FALSE(SaveStore::FileExists("Test.gsv"));
    SaveStore::StoreCachedFile(s);
    const std::string first = Bytes(SaveStore::FilePath("Test.gsv"));
    SaveStore::Save("a", 2, s);
    EXPECT_EQ(Bytes(SaveStore::FilePath("Test.gsv")), first);
    EXPECT_EQ(SaveStore::Load("a", 0, s), 2);
    // In the cache location the path stays as given; only the file location puts the data folder
    // in front.
    EXPECT_EQ(SaveStore::FullPath(s), "Test.gsv");
    EXPECT_EQ(SaveStore::FullPath(File()), (dir_ / "Test.gsv").string());
}

// The background write takes the text when it starts; writes land in the order they were
// asked for, a plain write-out or a read waits for the one under way, and a failure reaches
// the caller of the write that failed.
TEST_F(SaveStoreTest, BackgroundWritesKeepTheirTextAndOrderAndReportFailure) {
    namespace fs = std::filesystem;
    const SaveSettings s = Cache();
    SaveStore::Save("a", 1, s);
    SaveWrite first = SaveStore::StoreCachedFileInBackground(s);
    SaveStore::Save("a", 2, s);
    SaveWrite second = SaveStore::StoreCachedFileInBackground(s);
    SaveStore::Save("a", 3, s);
    first.Get();
    second.Get();
    EXPECT_TRUE(first.Done() && second.Done());
    // The same encryption and password but the file location, so loads see the disk and not the
    // cached 3.
    const SaveSettings reread = [&] {
        SaveSettings f = s;
        f.location = SaveLocation::File;
        return f;
    }();
    EXPECT_EQ(SaveStore::Load("a", 0, reread), 2);
    // The returned handle is dropped and the text taken holds 3. The plain write-out of 4 must
    // wait for this write, or 3 could land last.
    SaveStore::StoreCachedFileInBackground(s);
    SaveStore::Save("a", 4, s);
    SaveStore::StoreCachedFile(s);
    EXPECT_EQ(SaveStore::Load("a", 0, reread), 4) << "the plain write-out went out last";

    // A folder in the file's place: the write fails, the file's folder is left as it was.
    const fs::path file = SaveStore::FilePath("Test.gsv");
    fs::remove(file);
    // A folder with something in it cannot be replaced by a file, which makes the write fail at
    // its target.
    fs::create_directories(file / "in-the-way");
    SaveWrite failing = SaveStore::StoreCachedFileInBackground(s);
    EXPECT_THROW(failing.Get(), SaveStoreError);
    EXPECT_TRUE(fs::is_directory(file / "in-the-way"));
    // The one entry is the blocking folder itself.
    EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file left behind";
}

// A shared value is the same entry as a saved one once it is text, whenever that happens: in
// the plain text, in a background write that a later change must not reach, or when a load
// of another type asks for it.
TEST_F(SaveStoreTest, SharedValuesWriteAsSavedOnesAndKeepTheirMoment) {
    using Table = std::map<int, Sample>;
    const SaveSettings s = Cache();
    const Table first{{0, Sample{"first", {1, 2}, {1, 0, 0}}}, {3, Sample{"third", {}, {}}}};
    const Table second{{0, Sample{"second", {}, {0, 2, 0}}}};
    SaveStore::Save("n", 1, s);
    SaveStore::Save("t", first, s);
    // The reference text: n is 1 and t is the first table, both saved the plain way.
    const std::string asSaved = SaveStore::PlainText(s);

    SaveStore::SaveShared("t", std::make_shared<const Table>(first), s);
    EXPECT_EQ(SaveStore::PlainText(s), asSaved);
    // Shared again because PlainText has just turned the entry into text; the next two checks are
    // to meet it in its shared form.
    SaveStore::SaveShared("t", std::make_shared<const Table>(first), s);
    EXPECT_TRUE(SaveStore::KeyExists("t", s));
    EXPECT_EQ(SaveStore::Load("t", Table{}, s).at(3).name, "third");
    // Takes n = 1 and the first table. The two changes after it must show in memory but not in
    // this file.
    SaveWrite write = SaveStore::StoreCachedFileInBackground(s);
    SaveStore::SaveShared("t", std::make_shared<const Table>(second), s);
    SaveStore::Save("n", 2, s);
    write.Get();
    const SaveSettings onDisk = File(SaveEncryption::AES);
    EXPECT_EQ(SaveStore::PlainText(onDisk), asSaved) << "the file holds the moment of the save";
    EXPECT_EQ(SaveStore::Load("t", Table{}, s).at(0).name, "second");

    EXPECT_THROW(SaveStore::Load("t", 0, s), SaveStoreError);
    EXPECT_EQ(SaveStore::Load("t", Table{}, s).at(0).where, Vec3(0, 2, 0))
        << "made text by the failed load, the value reads back the same";
    SaveStore::SaveShared("t", std::make_shared<const Table>(second), s);
    // The first table has two entries and the second has one, so the size tells which of them is
    // held.
    SaveStore::Save("t", first, s);
    EXPECT_EQ(SaveStore::Load("t", Table{}, s).size(), 2u) << "a plain save replaces a shared one";
    SaveStore::StoreCachedFile(s);
    EXPECT_EQ(SaveStore::Load("n", 0, onDisk), 2);
}

TEST_F(SaveStoreTest, EnvelopeIsIvThenCipherWithFreshIvEachWrite) {
    const SaveSettings s = Cache();
    SaveStore::Save("a", std::string(100, 'x'), s);
    SaveStore::StoreCachedFile(s);
    const std::string one = Bytes(SaveStore::FilePath("Test.gsv"));
    SaveStore::StoreCachedFile(s);
    const std::string two = Bytes(SaveStore::FilePath("Test.gsv"));
    const std::string plain = SaveStore::PlainText(s);
    // A 16-byte IV, then the cipher text padded to whole blocks. Padding adds 1 to 16 bytes, so a
    // plain text of 160 bytes would take 16 + 176 = 192.
    EXPECT_EQ(one.size(), 16 + (plain.size() / 16 + 1) * 16);
    // The text is the same in both writes, so only a new IV can make the first 16 bytes differ.
    EXPECT_NE(one.substr(0, 16), two.substr(0, 16));
    EXPECT_EQ(SaveCrypto::Decrypt(one, "pw123456"), plain);
    EXPECT_EQ(SaveCrypto::Decrypt(two, "pw123456"), plain);
    // A wrong key passes the padding check about once in 256 tries: compare the text too.
    try {
        EXPECT_NE(SaveCrypto::Decrypt(one, "other"), plain);
    } catch (const SaveStoreError&) {
    }
}

TEST_F(SaveStoreTest, DiscardedCopyIsReadFromDiskBeforeItsNextUse) {
    const SaveSettings s = Cache();
    SaveStore::Save("profile", std::string("Bix"), s);
    SaveStore::Save("scenes", 3, s);
    SaveStore::StoreCachedFile(s);

    // With the cache location this drops the copy in memory and leaves the disk file alone.
    SaveStore::DeleteFile(s);
    EXPECT_TRUE(SaveStore::FileExists("Test.gsv"));
    // This save has to read the file back first. If it began from an empty copy, the write-out
    // below would replace the file with "guide" alone and lose the other two keys.
    SaveStore::Save("guide", 1, s);
    SaveStore::StoreCachedFile(s);

    SaveStore::ClearCache();
    SaveStore::LoadIntoCache(s);
    EXPECT_EQ(SaveStore::Load("profile", std::string(), s), "Bix");
    EXPECT_EQ(SaveStore::Load("scenes", 0, s), 3);
    EXPECT_EQ(SaveStore::Load("guide", 0, s), 1);
}

TEST_F(SaveStoreTest, UnsavedCacheChangesAreDroppedByDiscard) {
    const SaveSettings s = Cache();
    SaveStore::Save("a", 1, s);
    SaveStore::StoreCachedFile(s);
    SaveStore::Save("a", 2, s);
    SaveStore::DeleteFile(s);
    // The 2 existed only in memory, so after the discard the load goes back to the file and finds
    // 1.
    EXPECT_EQ(SaveStore::Load("a", 0, s), 1);
}

TEST_F(SaveStoreTest, BackupAndRestoreCopyTheFile) {
    const SaveSettings s = Cache();
    // With no backup made yet, restoring reports false and does not throw.
    EXPECT_FALSE(SaveStore::RestoreBackup("Test.gsv"));
    SaveStore::Save("a", 1, s);
    SaveStore::StoreCachedFile(s);
    SaveStore::CreateBackup("Test.gsv");
    const std::string backedUp = Bytes(SaveStore::FilePath("Test.gsv"));
    EXPECT_EQ(Bytes(SaveStore::FilePath("Test.gsv.bac")), backedUp);

    SaveStore::Save("a", 2, s);
    SaveStore::StoreCachedFile(s);
    EXPECT_TRUE(SaveStore::RestoreBackup("Test.gsv"));
    EXPECT_EQ(Bytes(SaveStore::FilePath("Test.gsv")), backedUp);
    // Memory last held 2; clearing it makes the load read the restored file.
    SaveStore::ClearCache();
    EXPECT_EQ(SaveStore::Load("a", 0, s), 1);
    // The two files are the save and its .bac copy.
    EXPECT_EQ(FilesInFolder(), 2u);  // no temporary files left
}

TEST_F(SaveStoreTest, PlainTextWritesNothing) {
    const SaveSettings s = Cache();
    SaveStore::Save("a", 1, s);
    SaveStore::StoreCachedFile(s);
    const std::string before = Bytes(SaveStore::FilePath("Test.gsv"));
    SaveStore::Save("b", 2, s);
    // The text comes from memory, so it includes "b", which has not been written out, while the
    // file keeps its bytes.
    const SaveJson text = SaveJson::parse(SaveStore::PlainText(s));
    EXPECT_EQ(text["b"]["value"], 2);
    EXPECT_EQ(Bytes(SaveStore::FilePath("Test.gsv")), before);
}

// Each of these in place of the save: the load fails, the file stays byte for byte and the
// in-memory copy is not kept, so nothing can be written over the file from it by mistake.
TEST_F(SaveStoreTest, DamagedFilesAreRefusedAndLeftAsTheyWere) {
    const SaveSettings s = Cache();
    SaveStore::Save("a", std::string(200, 'q'), s);
    SaveStore::StoreCachedFile(s);
    const std::string good = Bytes(SaveStore::FilePath("Test.gsv"));
    // The damaged variants are built once, from the good bytes, before the loop first overwrites
    // the file.
    for (const auto& c : test::DamagedSaves(good, SaveStore::PlainText(s), "pw123456")) {
        Put(SaveStore::FilePath("Test.gsv"), c.bytes);
        SaveStore::ClearCache();
        EXPECT_THROW(SaveStore::LoadIntoCache(s), SaveStoreError) << c.name;
        // The failed load left no copy, so writing out and saving must fail too. Starting from an
        // empty save instead would let them replace a file that might still be recovered.
        EXPECT_THROW(SaveStore::StoreCachedFile(s), SaveStoreError) << c.name;
        EXPECT_THROW(SaveStore::Save("x", 1, s), SaveStoreError) << c.name;
        EXPECT_EQ(Bytes(SaveStore::FilePath("Test.gsv")), c.bytes) << c.name;
    }
}

// A missing file is a normal first start and loads without an error, unlike a damaged one. Loading
// does not create the file either.
TEST_F(SaveStoreTest, ReadingAMissingFileGivesAnEmptySave) {
    const SaveSettings s = Cache();
    SaveStore::LoadIntoCache(s);
    EXPECT_FALSE(SaveStore::KeyExists("a", s));
    EXPECT_FALSE(SaveStore::FileExists("Test.gsv"));
}

}  // namespace
}  // namespace app
