#pragma once
// The keyed save-file store: typed values by key in one JSON text per save, optionally inside
// the AES envelope of SaveCrypto. With SaveLocation::Cache every save and load goes to an
// in-memory copy of the file and only StoreCachedFile changes the file; a copy that was
// discarded (or never read) is read from disk again before it is next used, so a write-out
// never drops keys that are on disk. Files are written through SafeFile (never half written).
// Every operation is called from the main thread; a background write-out makes the text,
// encrypts and writes on a thread of its own, and every other use of the file waits for it first.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/save/SaveSettings.h"
#include "platform/save/SaveStoreError.h"
#include "platform/save/SaveValue.h"

namespace app {

/// A write-out under way on its own thread.
class SaveWrite {
  public:
    explicit SaveWrite(std::shared_future<void> done) : done_(std::move(done)) {}
    /// Whether the file is written or the write has failed.
    bool Done() const {
        return done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    /// Waits for the end; throws SaveStoreError when the file was not written.
    void Get() const { done_.get(); }

  private:
    std::shared_future<void> done_;
};

class SaveStore {
  public:
    /// Larger files are refused unread: no save of this game comes near it.
    static constexpr size_t kMaxFileBytes = 32u << 20;

    template <class T>
    static void Save(const std::string& key, const T& value, const SaveSettings& settings) {
        PutEntry(key, SaveJson{{"type", SaveType<T>::Name()}, {"value", SaveType<T>::Write(value)}},
                 settings);
    }

    /// Save for a large value that no longer changes: with cache settings it is kept as it is
    /// and turned into JSON only when its text is needed, for a background write on the
    /// writer's thread. Loads of the same type read it back without a round trip through JSON.
    template <class T>
    static void SaveShared(const std::string& key, std::shared_ptr<const T> value,
                           const SaveSettings& settings) {
        if (settings.location != SaveLocation::Cache) {
            Save(key, *value, settings);
            return;
        }
        PutHeld(key,
                {std::move(value), &typeid(T),
                 [](const void* v) {
                     return SaveJson{{"type", SaveType<T>::Name()},
                                     {"value", SaveType<T>::Write(*static_cast<const T*>(v))}};
                 }},
                settings);
    }

    /// The value under `key`, or `fallback` when the key is absent. Throws SaveStoreError when
    /// the save cannot be read or the key holds a value of another type.
    template <class T>
    static T Load(const std::string& key, const T& fallback, const SaveSettings& settings) {
        if (const void* held = HeldValue(key, typeid(T), settings))
            return *static_cast<const T*>(held);
        const SaveJson* entry = nullptr;
        SaveJson fileCopy;
        if (!FindEntry(key, settings, entry, fileCopy)) return fallback;
        const std::string type = SaveType<T>::Name();
        CheckEntry(key, *entry, type, settings);
        try {
            return SaveType<T>::Read(entry->at("value"));
        } catch (const std::exception& e) {
            throw SaveStoreError("key " + key + " in " + settings.path + " is not a valid " + type +
                                 ": " + e.what());
        }
    }

    static bool KeyExists(const std::string& key, const SaveSettings& settings);
    /// Reads the file into the in-memory copy; nothing when the file does not exist. On an
    /// error the copy is left discarded and the error is thrown.
    static void LoadIntoCache(const SaveSettings& settings);
    /// Writes the in-memory copy to the file, encrypted as `settings` say now.
    static void StoreCachedFile(const SaveSettings& settings);
    /// StoreCachedFile with the encryption and the write on a thread of their own: the text
    /// is taken now, so later changes to the copy do not reach this write. Writes keep their
    /// order: this one starts once the one before it has ended.
    static SaveWrite StoreCachedFileInBackground(const SaveSettings& settings);
    /// Waits until no background write is under way.
    static void WaitForWrites();
    /// The save as the plain JSON text a write would put in an unencrypted file, taken from
    /// the in-memory copy (cache) or the file; nothing is written.
    static std::string PlainText(const SaveSettings& settings);

    /// Whether a file of that name exists in the persistent data folder.
    static bool FileExists(const std::string& path);
    /// The file's absolute path for file settings; the path itself for cache settings.
    static std::string FullPath(const SaveSettings& settings);
    static std::filesystem::path FilePath(const std::string& path);

    /// Cache settings: discards the in-memory copy (the file stays). File settings: deletes
    /// the file.
    static void DeleteFile(const SaveSettings& settings);
    static void DeleteFile(const std::string& path, const SaveSettings& settings);
    /// Copies the file to path + ".bac", replacing an earlier copy.
    static void CreateBackup(const std::string& path);
    /// Copies path + ".bac" over the file if it exists; false (and no change) otherwise.
    static bool RestoreBackup(const std::string& path);

    /// Forgets every in-memory copy (tests, a fresh start).
    static void ClearCache();

    /// A value kept by SaveShared until its text is needed; `entry` makes its stored entry and
    /// may run on any thread, since the value is never changed.
    struct HeldEntry {
        std::shared_ptr<const void> value;
        const std::type_info* type = nullptr;
        SaveJson (*entry)(const void* value) = nullptr;
    };

  private:
    static void PutHeld(const std::string& key, HeldEntry held, const SaveSettings& settings);
    static const void* HeldValue(const std::string& key, const std::type_info& type,
                                 const SaveSettings& settings);
    static void PutEntry(const std::string& key, SaveJson entry, const SaveSettings& settings);
    static bool FindEntry(const std::string& key, const SaveSettings& settings,
                          const SaveJson*& entry, SaveJson& fileCopy);
    static void CheckEntry(const std::string& key, const SaveJson& entry, const std::string& type,
                           const SaveSettings& settings);
};

}  // namespace app
