#include "platform/save/SaveStore.h"

#include <map>
#include <optional>

#include "platform/core/Paths.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveCrypto.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// In-memory copies by file name; an absent entry is read from disk on first use.
std::map<std::string, SaveJson>& Cache() {
    static std::map<std::string, SaveJson> cache;
    return cache;
}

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
    SaveJson doc = SaveJson::parse(text, nullptr, false);
    if (doc.is_discarded()) throw SaveStoreError(settings.path + " does not hold JSON text");
    if (!doc.is_object()) throw SaveStoreError(settings.path + " does not hold a JSON object");
    return doc;
}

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

SaveJson& CachedDocument(const SaveSettings& settings) {
    auto& cache = Cache();
    auto it = cache.find(settings.path);
    if (it == cache.end()) it = cache.emplace(settings.path, ReadDocument(settings)).first;
    return it->second;
}

}  // namespace

fs::path SaveStore::FilePath(const std::string& path) {
    const fs::path p(path);
    return p.is_absolute() ? p : Paths::PersistentData() / p;
}

void SaveStore::PutEntry(const std::string& key, SaveJson entry, const SaveSettings& settings) {
    if (settings.location == SaveLocation::Cache) {
        CachedDocument(settings)[key] = std::move(entry);
        return;
    }
    SaveJson doc = ReadDocument(settings);
    doc[key] = std::move(entry);
    WriteDocument(settings, doc);
}

bool SaveStore::FindEntry(const std::string& key, const SaveSettings& settings,
                          const SaveJson*& entry, SaveJson& fileCopy) {
    const SaveJson* doc = nullptr;
    if (settings.location == SaveLocation::Cache) {
        doc = &CachedDocument(settings);
    } else {
        fileCopy = ReadDocument(settings);
        doc = &fileCopy;
    }
    auto it = doc->find(key);
    if (it == doc->end()) return false;
    entry = &*it;
    return true;
}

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
    const SaveJson* entry = nullptr;
    SaveJson fileCopy;
    return FindEntry(key, settings, entry, fileCopy);
}

void SaveStore::LoadIntoCache(const SaveSettings& settings) {
    auto& cache = Cache();
    std::error_code ec;
    if (!fs::exists(FilePath(settings.path), ec)) return;
    cache.erase(settings.path);
    cache.emplace(settings.path, ReadDocument(settings));
}

void SaveStore::StoreCachedFile(const SaveSettings& settings) {
    WriteDocument(settings, CachedDocument(settings));
}

SaveWrite SaveStore::StoreCachedFileInBackground(const SaveSettings& settings) {
    std::string text = Text(CachedDocument(settings));
    std::shared_future<void> before = LastWrite();
    LastWrite() = std::async(std::launch::async, [before, sealing = settings.Clone(),
                                                  file = FilePath(settings.path),
                                                  bytes = std::move(text)]() mutable {
                      // The one before reports its own failure to its caller.
                      if (before.valid()) before.wait();
                      Seal(bytes, sealing);
                      SafeFile::Write(file, bytes);
                  }).share();
    return SaveWrite(LastWrite());
}

void SaveStore::WaitForWrites() {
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
        Cache().erase(path);
        return;
    }
    WaitForWrites();
    std::error_code ec;
    fs::remove(FilePath(path), ec);
    if (ec) throw SaveStoreError("cannot delete " + path + ": " + ec.message());
}

void SaveStore::CreateBackup(const std::string& path) {
    WaitForWrites();
    SafeFile::Copy(FilePath(path), FilePath(path + ".bac"));
}

bool SaveStore::RestoreBackup(const std::string& path) {
    WaitForWrites();
    const fs::path backup = FilePath(path + ".bac");
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) return false;
    SafeFile::Copy(backup, FilePath(path));
    return true;
}

void SaveStore::ClearCache() {
    WaitForWrites();
    Cache().clear();
}

}  // namespace app
