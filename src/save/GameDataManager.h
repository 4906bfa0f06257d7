#pragma once
// GameDataManager: the game's single front to its save file "GameData.gsv". It owns the saved
// records for the whole process, stores them in the save store's in-memory copy under fixed
// keys, and writes that copy to the file only at a few moments: the end of the start-up load,
// the first-run defaults, a progress save, the auto-save after ten record saves, and the
// plain-text export and import. After a start-up load that fails, nothing writes the file again.
// Static state, main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ApplicationData.h"
#include "catalogue/Guide.h"
#include "catalogue/OverrideGameData.h"
#include "catalogue/PaintSceneData.h"
#include "catalogue/PlayerData.h"
#include "platform/save/SaveSettings.h"
#include "platform/save/SaveStore.h"
#include "platform/text/Translation.h"

namespace app {

class GameDataManager {
  public:
    GameDataManager() = delete;

    static constexpr const char* kFileName = "GameData.gsv";
    /// The password setting and its default.
    static constexpr const char* kPasswordSetting = "save_password";
    static constexpr const char* kDefaultPassword = "TwgHbnRe";
    static constexpr const char* kLoadErrorTip = N_("读取本地存档出错");
    static constexpr const char* kLoadErrorPause = "GameData Error";
    static constexpr const char* kSaveUnavailableTip = N_("现在不能保存进度");

    static SaveSettings settings;
    static constexpr int version = 0;
    static std::string realFullPath;
    static float changeCount;
    static std::vector<std::function<void()>> beforeQuitSave;
    static int autoSaveMaxChangeCount;
    static bool isStopSaveToFile;

    static Guide guide;
    static PlayerData playerData;
    static OverrideGameData overrideGameData;
    static ApplicationData appData;
    static std::map<int, PaintSceneData> paintSceneDataList;
    /// The scenes the player has completed, by catalogue index, ascending: their chooser cards
    /// wear a star. Stored under a key of its own, which a save without it lacks (no stars)
    /// and which an older build, keeping the keys it does not know, writes back untouched.
    static std::vector<int> starredScenes;

    /// Shows the tip "读取本地存档出错" that pauses the game and quits it when closed. The
    /// interface sets it when it starts; until then the failure is only logged and paused.
    static std::function<void(const std::string& tip)> showLoadErrorTip;
    /// Shows the tip "现在不能保存进度" when the save was read but cannot be written back (a full
    /// disk); play goes on from the progress read.
    static std::function<void(const std::string& tip)> showSaveUnavailableTip;

    /// Reads every record from the file (or makes the first-run defaults) and writes them back.
    /// A read error runs the failure path: error logged, tip shown, game paused for good,
    /// writing stopped. A failed write-back only shows the save-unavailable tip.
    static void GameStartLoadData();
    static bool IsFirstGame();
    static void SaveDataVersion();
    static std::string GetRealFullPath();
    /// The whole save as plain JSON text, or none on an error (logged). The file is never
    /// written unencrypted: the text comes from the in-memory copy.
    static std::optional<std::string> GetDecryptedData();
    /// Reads a plain-text save put in place of the file and writes it back encrypted.
    static void SetEncryptedData();

    static void LoadOverrideGameData();
    static void LoadAppData();
    static void LoadPlayerData();
    static void LoadGuide();
    static void LoadPaintSceneData();
    static void SaveOverrideGameData();
    static void SaveAppData();
    static void SavePlayerData();
    static void SaveGuide();
    static void SavePaintSceneData();
    static void LoadStarredScenes();

    static void SaveCacheToFile();
    /// Starts the auto-save watcher: from then on, the record save that brings the changes
    /// since the last write-out to autoSaveMaxChangeCount writes the file. Idempotent.
    static void AudoSaveCacheToFile();
    static void BeforeDeletData();
    static void ClearAll();
    static void DeleteFile();
    /// Copies the save file over its backup when the file reads; nothing without a file.
    static void BackupData();
    static void RestoreFromBackupData();

    /// The folder of the data folder with the scenes' thumbnails and journals.
    static constexpr const char* kPicturesFolder = "SceneImage";
    /// Clears every record and the thumbnails and journals, as on a first run, keeping them
    /// (the save file's backup and the folder moved aside) for RestoreClearedProgress. False,
    /// with nothing changed, when the save cannot be backed up first.
    static bool ClearProgress();
    /// Whether progress cleared by ClearProgress can still be brought back.
    static bool HasClearedProgress();
    /// Brings back what ClearProgress kept, once: the backup is used up.
    static bool RestoreClearedProgress();
    /// Runs after ClearProgress and RestoreClearedProgress replaced the records.
    static std::function<void()> onProgressReplaced;

    /// A progress save: `record` replaces the scene's entry, the table is stored and the
    /// in-memory copy written out. True only when the file was really written (false after a
    /// failed start-up load, or when the write failed, which is logged).
    static bool SaveSceneProgress(int sceneIndex, PaintSceneData record);
    static bool IsStarred(int sceneIndex);
    /// Gives the scenes their stars for good and writes the file when one of them is new.
    /// False only when a new star could not be written (it stays for this run).
    static bool StarScenes(const std::vector<int>& sceneIndices);
    /// SaveSceneProgress with the table's text made, encrypted and written on a thread of its
    /// own (the caller pays for a copy of the table): none when nothing will be written (after
    /// a failed start-up load), else the write under way, which tells whether the file was
    /// really written once it is done.
    static std::optional<SaveWrite> SaveSceneProgressInBackground(int sceneIndex,
                                                                  PaintSceneData record);

    /// Back to the state of a freshly started process (tests).
    static void Reset();

  private:
    static void SaveFirstDefaultData();
    static void ThisGameInit();
    static void ThisGameSave();
    static void ThisGameLoad();
    static void OnLoadFailed(const std::string& message);
    static void WriteOutDirect(SaveEncryption encryption);
    static bool WriteOutNow();
};

}  // namespace app
