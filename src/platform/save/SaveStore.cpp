/*
 * Keeps entries by key in JSON save files, reached either directly or through in-memory copies
 * filled on first use. With file settings a change reads the whole document, alters one entry and
 * writes it all back; with cache settings it touches only the copy until a write-out is asked for.
 * Reading decrypts and then parses; writing makes the text and then encrypts it. The copies and
 * the last background write are shared statics without a lock, so calls belong on one thread,
 * while the writer thread works on its own captures.
 */
#include "platform/save/SaveStore.h"

#include <map>
#include <optional>

#include "platform/core/Paths.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveCrypto.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// The in-memory copy of one file: its entries as JSON, and the values kept as they are until
// their text is needed. A key is in one of the two, never in both.
struct CachedFile {
    SaveJson doc = SaveJson::object();
    std::map<std::string, SaveStore::HeldEntry> held;
};

// In-memory copies by file name; an absent entry is read from disk on first use.
std::map<std::string, CachedFile>& Cache() {
    static std::map<std::string, CachedFile> cache;
    return cache;
}

// A file that does not exist reads as an empty object, so the first save needs no special case.
// Damaged content throws instead, which stops PutEntry before it could overwrite the file.
SaveJson ReadDocument(const SaveSettings& settings) {
    SaveStore::WaitForWrites();
    const fs::path file = SaveStore::FilePath(settings.path);
    std::error_code ec;
    if (!fs::exists(file, ec)) return SaveJson::object();
    std::string text = SafeFile::Read(file, SaveStore::kMaxFileBytes);
    if (settings.encryption == SaveEncryption::AES) {
        try {
            text = SaveCrypto::Decrypt(text, settings.password);
        } catch (const SaveStoreError& e) {
            throw SaveStoreError(settings.path + ": " + e.what());
        }
    }
    // With exceptions turned off, bad text comes back as a discarded value, and the error can then
    // name the save.
    SaveJson doc = SaveJson::parse(text, nullptr, false);
    if (doc.is_discarded()) throw SaveStoreError(settings.path + " does not hold JSON text");
    if (!doc.is_object()) throw SaveStoreError(settings.path + " does not hold a JSON object");
    return doc;
}

// Compact text without line breaks. Invalid UTF-8 in a string is replaced by U+FFFD, where the
// default handler would throw and the save would fail.
std::string Text(const SaveJson& doc) {
    return doc.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

void Seal(std::string& bytes, const SaveSettings& settings) {
    if (settings.encryption == SaveEncryption::AES)
        bytes = SaveCrypto::Encrypt(bytes, settings.password);
}

// The last background write-out; every write waits for it, so that files never go out of order.
std::shared_future<void>& LastWrite() {
    static std::shared_future<void> last;
    return last;
}

void WriteDocument(const SaveSettings& settings, const SaveJson& doc) {
    SaveStore::WaitForWrites();
    std::string bytes = Text(doc);
    Seal(bytes, settings);
    SafeFile::Write(SaveStore::FilePath(settings.path), bytes);
}

// The path alone is the key: settings that differ only in encryption or password share one copy,
// and those of the first use decide how the file is read. If the read throws, nothing is inserted
// and the next use tries again. The reference stays valid while other files are added, because map
// nodes do not move.
CachedFile& Cached(const SaveSettings& settings) {
    auto& cache = Cache();
    auto it = cache.find(settings.path);
    if (it == cache.end())
        it = cache.emplace(settings.path, CachedFile{ReadDocument(settings)}).first;
    return it->second;
}

void AddHeld(SaveJson& doc, const std::map<std::string, SaveStore::HeldEntry>& held) {
    for (const auto& [key, h] : held) doc[key] = h.entry(h.value.get());
}

// The whole copy as JSON: held values are turned into their entries for good.
SaveJson& CachedDocument(const SaveSettings& settings) {
    CachedFile& file = Cached(settings);
    AddHeld(file.doc, file.held);
    file.held.clear();
    return file.doc;
}

}  // namespace

// An absolute path is used as it is; any other is placed under the persistent data folder.
fs::path SaveStore::FilePath(const std::string& path) {
    const fs::path p(path);
    return p.is_absolute() ? p : Paths::PersistentData() / p;
}

void SaveStore::PutHeld(const std::string& key, HeldEntry held, const SaveSettings& settings) {
    CachedFile& file = Cached(settings);
    // Drops an older JSON entry of the key, which keeps the key in only one of the two maps.
    file.doc.erase(key);
    file.held[key] = std::move(held);
}

const void* SaveStore::HeldValue(const std::string& key, const std::type_info& type,
                                 const SaveSettings& settings) {
    if (settings.location != SaveLocation::Cache) return nullptr;
    const CachedFile& file = Cached(settings);
    auto it = file.held.find(key);
    // A held value of another type gives null, and Load then goes on to FindEntry and CheckEntry,
    // which report the mismatch. The pointer is good only until the held entry is replaced or
    // removed.
    return it != file.held.end() && *it->second.type == type ? it->second.value.get() : nullptr;
}

void SaveStore::PutEntry(const std::string& key, SaveJson entry, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        CachedFile& file = Cached(settings);
        file.held.erase(key);
        file.doc[key] = std::move(entry);
        return;
    }
    // Each save with file settings costs a full read and a full write, so many keys are cheaper
    // through the cache.
    SaveJson doc = ReadDocument(settings);
    doc[key] = std::move(entry);
    WriteDocument(settings, doc);
}

// On success `entry` points into the cached document or into `fileCopy`, so the caller must keep
// `fileCopy` alive while using it. When the key is absent, `entry` is left untouched.
bool SaveStore::FindEntry(const std::string& key, const SaveSettings& settings,
                          const SaveJson*& entry, SaveJson& fileCopy) {
    const SaveJson* doc = nullptr;
    if (settings.location == SaveLocation::Cache) {
        CachedFile& file = Cached(settings);
        // Only a load of another type asks for the text of a held value.
        if (auto held = file.held.find(key); held != file.held.end()) {
            file.doc[key] = held->second.entry(held->second.value.get());
            file.held.erase(held);
        }
        doc = &file.doc;
    } else {
        fileCopy = ReadDocument(settings);
        doc = &fileCopy;
    }
    auto it = doc->find(key);
    if (it == doc->end()) return false;
    entry = &*it;
    return true;
}

// Type names must match exactly, without numeric conversion: an entry stored as "int" and loaded
// as a float throws "holds a int, not a float".
void SaveStore::CheckEntry(const std::string& key, const SaveJson& entry, const std::string& type,
                           const SaveSettings& settings) {
    if (!entry.is_object() || !entry.contains("value") || !entry.contains("type") ||
        !entry["type"].is_string())
        throw SaveStoreError("key " + key + " in " + settings.path + " is not a stored value");
    const std::string stored = entry["type"].get<std::string>();
    if (stored != type)
        throw SaveStoreError("key " + key + " in " + settings.path + " holds a " + stored +
                             ", not a " + type);
}

bool SaveStore::KeyExists(const std::string& key, const SaveSettings& settings) {
    // Answers for a held value here, because FindEntry would turn it into JSON just to say that it
    // exists.
    if (settings.location == SaveLocation::Cache && Cached(settings).held.count(key)) return true;
    const SaveJson* entry = nullptr;
    SaveJson fileCopy;
    return FindEntry(key, settings, entry, fileCopy);
}

void SaveStore::LoadIntoCache(const SaveSettings& settings) {
    auto& cache = Cache();
    std::error_code ec;
    if (!fs::exists(FilePath(settings.path), ec)) return;
    // Erased before the read, so that a failed read leaves no stale copy behind. Changes not yet
    // written out are lost, held values included.
    cache.erase(settings.path);
    cache.emplace(settings.path, CachedFile{ReadDocument(settings)});
}

void SaveStore::StoreCachedFile(const SaveSettings& settings) {
    WriteDocument(settings, CachedDocument(settings));
}

// The copy taken here is the text this write puts in the file: the entries kept as JSON are
// the small records, and the held values are shared, never changed, so that the large ones
// become text on the writer's thread.
SaveWrite SaveStore::StoreCachedFileInBackground(const SaveSettings& settings) {
    const CachedFile& cached = Cached(settings);
    // Taken before LastWrite is replaced; the new task must wait for its predecessor, not for
    // itself.
    std::shared_future<void> before = LastWrite();
    // Everything is captured by value, so the task never touches the cache. The copy keeps its
    // held values as they are, unlike after StoreCachedFile, and loads of the same type still find
    // them. An exception stays in the shared future until SaveWrite::Get rethrows it.
    LastWrite() = std::async(std::launch::async, [before, sealing = settings.Clone(),
                                                  file = FilePath(settings.path), doc = cached.doc,
                                                  held = cached.held]() mutable {
                      // The one before reports its own failure to its caller.
                      if (before.valid()) before.wait();
                      AddHeld(doc, held);
                      std::string bytes = Text(doc);
                      Seal(bytes, sealing);
                      SafeFile::Write(file, bytes);
                  }).share();
    return SaveWrite(LastWrite());
}

void SaveStore::WaitForWrites() {
    // Uses wait, not get: a failed background write does not throw here, in an unrelated
    // operation. The future is invalid until the first background write.
    if (LastWrite().valid()) LastWrite().wait();
}

std::string SaveStore::PlainText(const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) return Text(CachedDocument(settings));
    return Text(ReadDocument(settings));
}

bool SaveStore::FileExists(const std::string& path) {
    WaitForWrites();
    std::error_code ec;
    return fs::is_regular_file(FilePath(path), ec);
}

std::string SaveStore::FullPath(const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) return settings.path;
    return FilePath(settings.path).string();
}

void SaveStore::DeleteFile(const SaveSettings& settings) {
    DeleteFile(settings.path, settings);
}

void SaveStore::DeleteFile(const std::string& path, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        // No wait is needed, since a running write has its own copy of the entries.
        Cache().erase(path);
        return;
    }
    WaitForWrites();
    std::error_code ec;
    // Removing a file that is not there sets no error, so deleting twice is harmless.
    fs::remove(FilePath(path), ec);
    if (ec) throw SaveStoreError("cannot delete " + path + ": " + ec.message());
}

void SaveStore::CreateBackup(const std::string& path) {
    // Lets a pending write land first, so the backup of "a.sav", named "a.sav.bac", holds the
    // newest data.
    WaitForWrites();
    SafeFile::Copy(FilePath(path), FilePath(path + ".bac"));
}

bool SaveStore::RestoreBackup(const std::string& path) {
    WaitForWrites();
    const fs::path backup = FilePath(path + ".bac");
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) return false;
    // Only the file changes; an in-memory copy keeps its old entries until it is discarded or
    // loaded again.
    SafeFile::Copy(backup, FilePath(path));
    return true;
}

void SaveStore::ClearCache() {
    WaitForWrites();
    Cache().clear();
}

}  // namespace app
