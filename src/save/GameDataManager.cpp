#include "save/GameDataManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/save/SaveStore.h"
#include "tools/GameTools.h"

namespace app {
namespace {

constexpr const char* kDataVersionKey = "DataVersion";
constexpr const char* kOverrideKey = "OverrideGameData";
constexpr const char* kAppKey = "AppData";
constexpr const char* kPlayerKey = "PlayerData";
constexpr const char* kGuideKey = "Guide";
constexpr const char* kPaintSceneKey = "PaintSceneData";
constexpr const char* kStarredKey = "StarredScenes";

SaveSettings DefaultSettings() {
    SaveSettings s;
    s.path = GameDataManager::kFileName;
    s.encryption = SaveEncryption::AES;
    s.location = SaveLocation::Cache;
    return s;
}

// The password is a setting; it is read when the store is first used, not at static start-up.
const SaveSettings& Store() {
    auto& s = GameDataManager::settings;
    if (s.password.empty())
        s.password = Settings::GetString(GameDataManager::kPasswordSetting,
                                         GameDataManager::kDefaultPassword);
    return s;
}

// True while GameStartLoadData runs: there a record load that fails must reach its guard.
bool startingUp = false;

// Set once a start-up load has run: before it, the copy in memory does not hold the file's
// records, and writing it out would lose them.
bool autoSaveWatching = false;

// Whether a record save leaves the write-out to the auto-save watcher or to its caller.
enum class WriteOut { WhenDue, ByCaller };

// The auto-save watcher: it writes the file once enough records have changed since the last
// write-out. The start-up load writes the file itself when it ends.
void WriteOutWhenDue() {
    using GDM = GameDataManager;
    if (!autoSaveWatching || startingUp) return;
    if (GDM::changeCount < static_cast<float>(GDM::autoSaveMaxChangeCount)) return;
    Log::Info("最大改动自动存储");
    try {
        GDM::SaveCacheToFile();
    } catch (const std::exception& e) {
        // The changes stay in memory and go out with the next write-out.
        Log::Error(e.what());
    }
}

// A record save. It can fail only when the copy in memory cannot be read from the file (after
// a failed start-up load); the save is then dropped with an error line, never thrown into play.
template <class Put>
void StoreWith(Put put, WriteOut writeOut) {
    try {
        put();
    } catch (const SaveStoreError& e) {
        Log::Error(e.what());
    }
    GameDataManager::changeCount += 1;
    if (writeOut == WriteOut::WhenDue) WriteOutWhenDue();
}

template <class T>
void StoreRecord(const char* key, const T& value, WriteOut writeOut = WriteOut::WhenDue) {
    StoreWith([&] { SaveStore::Save(key, value, Store()); }, writeOut);
}

// Record loads during play. After a failed start-up load the save file cannot be read: the
// record keeps what it holds in memory (as for a missing key) and play goes on.
template <class T>
void LoadRecord(const char* key, T& record) {
    if (GameDataManager::isStopSaveToFile && !startingUp) {
        Log::Error(std::string("Save file unreadable, ") + key + " kept in memory");
        return;
    }
    record = SaveStore::Load(key, record, Store());
}

}  // namespace

SaveSettings GameDataManager::settings = DefaultSettings();
std::string GameDataManager::realFullPath;
float GameDataManager::changeCount = 0;
std::vector<std::function<void()>> GameDataManager::beforeQuitSave;
int GameDataManager::autoSaveMaxChangeCount = 10;
bool GameDataManager::isStopSaveToFile = false;
Guide GameDataManager::guide;
PlayerData GameDataManager::playerData;
OverrideGameData GameDataManager::overrideGameData;
ApplicationData GameDataManager::appData;
std::map<int, PaintSceneData> GameDataManager::paintSceneDataList;
std::vector<int> GameDataManager::starredScenes;
std::function<void(const std::string&)> GameDataManager::showLoadErrorTip;
std::function<void(const std::string&)> GameDataManager::showSaveUnavailableTip;

void GameDataManager::GameStartLoadData() {
    // Reading the file and the first-run set-up are inside the guard too: an unreadable file
    // must end on the failure path, with nothing written over it.
    startingUp = true;
    struct EndStartUp {
        ~EndStartUp() { startingUp = false; }
    } endStartUp;
    try {
        SaveStore::LoadIntoCache(Store());
        if (IsFirstGame()) {
            playerData.Init();
            ThisGameInit();
            SaveFirstDefaultData();
        }
        LoadOverrideGameData();
        LoadAppData();
        LoadPlayerData();
        LoadGuide();
        ThisGameLoad();
        AudoSaveCacheToFile();
    } catch (const std::exception& e) {
        OnLoadFailed(e.what());
        return;
    }
    // The progress is read: a write that fails now (a full disk) leaves play going on from it,
    // and the next save tries again.
    try {
        SaveCacheToFile();
    } catch (const std::exception& e) {
        Log::Error(e.what());
        if (showSaveUnavailableTip) showSaveUnavailableTip(kSaveUnavailableTip);
    }
}

void GameDataManager::OnLoadFailed(const std::string& message) {
    Log::Error(message);
    if (showLoadErrorTip) showLoadErrorTip(kLoadErrorTip);
    GameTools::GamePause(kLoadErrorPause);
    isStopSaveToFile = true;
}

void GameDataManager::SaveFirstDefaultData() {
    SaveOverrideGameData();
    SaveAppData();
    SavePlayerData();
    SaveGuide();
    ThisGameSave();
    Log::Info("首次游戏数据初始化");
}

bool GameDataManager::IsFirstGame() {
    return !SaveStore::FileExists(Store().path);
}

void GameDataManager::SaveDataVersion() {
    StoreRecord(kDataVersionKey, version);
}

std::string GameDataManager::GetRealFullPath() {
    if (realFullPath.find_first_not_of(" \t\r\n") == std::string::npos) {
        SaveSettings file = Store().Clone();
        file.location = SaveLocation::File;
        realFullPath = SaveStore::FullPath(file);
    }
    return realFullPath;
}

void GameDataManager::WriteOutDirect(SaveEncryption encryption) {
    settings.encryption = encryption;
    try {
        SaveStore::StoreCachedFile(Store());
    } catch (const std::exception& e) {
        // Only a copy that cannot be read from the file fails here; nothing was written.
        Log::Error(e.what());
    }
}

std::optional<std::string> GameDataManager::GetDecryptedData() {
    std::optional<std::string> text;
    try {
        for (const auto& callback : beforeQuitSave)
            if (callback) callback();
        SaveSettings plain = Store().Clone();
        plain.encryption = SaveEncryption::None;
        text = SaveStore::PlainText(plain);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        text.reset();
    }
    WriteOutDirect(SaveEncryption::AES);
    return text;
}

void GameDataManager::SetEncryptedData() {
    settings.encryption = SaveEncryption::None;
    try {
        GameStartLoadData();
        settings.encryption = SaveEncryption::AES;
        SaveStore::StoreCachedFile(Store());
    } catch (const std::exception& e) {
        Log::Error(e.what());
        WriteOutDirect(SaveEncryption::AES);
    }
    settings.encryption = SaveEncryption::AES;
}

void GameDataManager::LoadOverrideGameData() {
    LoadRecord(kOverrideKey, overrideGameData);
}
void GameDataManager::LoadAppData() {
    LoadRecord(kAppKey, appData);
}
void GameDataManager::LoadPlayerData() {
    LoadRecord(kPlayerKey, playerData);
}
void GameDataManager::LoadGuide() {
    LoadRecord(kGuideKey, guide);
}
void GameDataManager::LoadPaintSceneData() {
    LoadRecord(kPaintSceneKey, paintSceneDataList);
}

void GameDataManager::SaveOverrideGameData() {
    StoreRecord(kOverrideKey, overrideGameData);
}
void GameDataManager::SaveAppData() {
    StoreRecord(kAppKey, appData);
}
void GameDataManager::SavePlayerData() {
    StoreRecord(kPlayerKey, playerData);
}
void GameDataManager::SaveGuide() {
    StoreRecord(kGuideKey, guide);
}
void GameDataManager::SavePaintSceneData() {
    StoreRecord(kPaintSceneKey, paintSceneDataList);
}

void GameDataManager::LoadStarredScenes() {
    LoadRecord(kStarredKey, starredScenes);
    std::sort(starredScenes.begin(), starredScenes.end());
    starredScenes.erase(std::unique(starredScenes.begin(), starredScenes.end()),
                        starredScenes.end());
}

void GameDataManager::ThisGameInit() {
    LoadPaintSceneData();
}
void GameDataManager::ThisGameSave() {
    SavePaintSceneData();
}
void GameDataManager::ThisGameLoad() {
    LoadPaintSceneData();
    LoadStarredScenes();
}

void GameDataManager::SaveCacheToFile() {
    if (isStopSaveToFile) return;
    changeCount = 0;
    SaveStore::StoreCachedFile(Store());
    Log::Info("StoreCachedFile");
}

void GameDataManager::AudoSaveCacheToFile() {
    autoSaveWatching = true;
}

void GameDataManager::BeforeDeletData() {
    for (const auto& callback : beforeQuitSave)
        if (callback) callback();
    changeCount = 0;
}

void GameDataManager::ClearAll() {
    BeforeDeletData();
    DeleteFile();
    GameStartLoadData();
}

void GameDataManager::DeleteFile() {
    SaveStore::DeleteFile(Store());
}

// Only a save that reads replaces the backup: the backup may be the one good copy left.
void GameDataManager::BackupData() {
    if (!SaveStore::FileExists(Store().path)) {
        Log::Info("No save file to back up");
        return;
    }
    SaveSettings file = Store().Clone();
    file.location = SaveLocation::File;
    try {
        (void)SaveStore::PlainText(file);
    } catch (const std::exception& e) {
        Log::Error(std::string("The save file is not backed up: ") + e.what());
        return;
    }
    SaveStore::CreateBackup(Store().path);
    Log::Info("备份存档");
}

void GameDataManager::RestoreFromBackupData() {
    DeleteFile();
    SaveStore::RestoreBackup(Store().path);
    Log::Info("恢复存档");
}

namespace {

namespace fs = std::filesystem;

fs::path PicturesFolder() {
    return Paths::PersistentData() / GameDataManager::kPicturesFolder;
}
fs::path KeptPicturesFolder() {
    return Paths::PersistentData() / (std::string(GameDataManager::kPicturesFolder) + ".bac");
}
fs::path SaveBackup() {
    return SaveStore::FilePath(std::string(GameDataManager::kFileName) + ".bac");
}

// The records back to what a process holds before its first load.
void ForgetRecords() {
    using GDM = GameDataManager;
    GDM::guide = {};
    GDM::playerData = {};
    GDM::overrideGameData = {};
    GDM::appData = {};
    GDM::paintSceneDataList.clear();
    GDM::starredScenes.clear();
}

// The file is read again from disk (after a clear, none: the first-run records are made).
void ReloadRecords() {
    ForgetRecords();
    SaveStore::DeleteFile(Store());  // the copy in memory: the next load reads the file
    GameDataManager::GameStartLoadData();
    if (GameDataManager::onProgressReplaced) GameDataManager::onProgressReplaced();
}

}  // namespace

std::function<void()> GameDataManager::onProgressReplaced;

bool GameDataManager::ClearProgress() {
    if (isStopSaveToFile) return false;
    BeforeDeletData();
    try {
        SaveCacheToFile();
        BackupData();
        if (!fs::exists(SaveBackup())) return false;
        std::error_code ec;
        fs::remove_all(KeptPicturesFolder(), ec);
        if (fs::exists(PicturesFolder())) fs::rename(PicturesFolder(), KeptPicturesFolder());
        SaveSettings file = Store().Clone();
        file.location = SaveLocation::File;
        SaveStore::DeleteFile(file);
    } catch (const std::exception& e) {
        Log::Error(std::string("Progress not cleared: ") + e.what());
        return false;
    }
    Log::Info("Progress cleared; a backup is kept");
    ReloadRecords();
    return true;
}

bool GameDataManager::HasClearedProgress() {
    return fs::exists(SaveBackup());
}

bool GameDataManager::RestoreClearedProgress() {
    if (!HasClearedProgress() || isStopSaveToFile) return false;
    try {
        if (!SaveStore::RestoreBackup(kFileName)) return false;
        fs::remove(SaveBackup());
        std::error_code ec;
        if (fs::exists(KeptPicturesFolder())) {
            fs::remove_all(PicturesFolder(), ec);
            fs::rename(KeptPicturesFolder(), PicturesFolder());
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Progress not restored: ") + e.what());
        return false;
    }
    Log::Info("Cleared progress restored");
    ReloadRecords();
    return true;
}

// True only when the file was really written: false after a failed start-up load, or when the
// write failed (logged).
bool GameDataManager::WriteOutNow() {
    if (isStopSaveToFile) return false;
    try {
        SaveCacheToFile();
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

bool GameDataManager::SaveSceneProgress(int sceneIndex, PaintSceneData record) {
    paintSceneDataList[sceneIndex] = std::move(record);
    StoreRecord(kPaintSceneKey, paintSceneDataList, WriteOut::ByCaller);
    return WriteOutNow();
}

bool GameDataManager::IsStarred(int sceneIndex) {
    return std::binary_search(starredScenes.begin(), starredScenes.end(), sceneIndex);
}

bool GameDataManager::StarScenes(const std::vector<int>& sceneIndices) {
    bool added = false;
    for (int index : sceneIndices) {
        if (IsStarred(index)) continue;
        starredScenes.insert(std::upper_bound(starredScenes.begin(), starredScenes.end(), index),
                             index);
        added = true;
    }
    if (!added) return true;
    StoreRecord(kStarredKey, starredScenes, WriteOut::ByCaller);
    return WriteOutNow();
}

std::optional<SaveWrite> GameDataManager::SaveSceneProgressInBackground(int sceneIndex,
                                                                        PaintSceneData record) {
    paintSceneDataList[sceneIndex] = std::move(record);
    // A copy of plain values is all the frame pays for: the table becomes text on the writer.
    StoreWith(
        [] {
            SaveStore::SaveShared(
                kPaintSceneKey,
                std::make_shared<const std::map<int, PaintSceneData>>(paintSceneDataList), Store());
        },
        WriteOut::ByCaller);
    if (isStopSaveToFile) return std::nullopt;
    changeCount = 0;
    try {
        return SaveStore::StoreCachedFileInBackground(Store());
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
}

void GameDataManager::Reset() {
    settings = DefaultSettings();
    realFullPath.clear();
    changeCount = 0;
    autoSaveWatching = false;
    beforeQuitSave.clear();
    autoSaveMaxChangeCount = 10;
    isStopSaveToFile = false;
    ForgetRecords();
    showLoadErrorTip = nullptr;
    showSaveUnavailableTip = nullptr;
    onProgressReplaced = nullptr;
    SaveStore::ClearCache();
}

}  // namespace app
