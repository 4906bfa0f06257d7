// GameControl: pictures of the scene (capture into the preview panel, then save to the
// pictures folder, share or discard) and the progress save with its thumbnail.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/runtime/BackCommand.h"
#include "platform/text/Translation.h"
#include "platform/ui/LayoutRect.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "session/KeepsakeActions.h"
#include "session/PaintItem.h"
#include "session/gallery/PictureFiles.h"
#include "session/gallery/PictureScenes.h"
#include "tools/GameTools.h"
#include "ui/AnimatedButton.h"
#include "ui/ParentGate.h"
#include "ui/UiManager.h"

namespace app {

namespace {

constexpr const char* kThumbnailFolder = "SceneImage/";
constexpr const char* kPictureSavedTip = N_("图片已存储到相册");
constexpr const char* kPictureNotSavedTip = N_("图片没有存储成功，请再试一次");
constexpr const char* kPictureSharedTip = N_("已分享");
constexpr const char* kPictureNotSharedTip = N_("没有分享成功，请再试一次");
constexpr const char* kProgressSavedTip = N_("当前进度已存储");
constexpr const char* kProgressNotSavedTip = N_("当前进度没有存储成功，请再试一次");
constexpr float kTipTime = 1.25f;

void ShowNote(const char* tip) {
    if (UiManager::Instance) UiManager::Instance->ShowAutoHitTips(tip, kTipTime);
}

Node* CapturePanel() {
    return UiManager::Instance ? UiManager::Instance->capturePanel.Get() : nullptr;
}

}  // namespace

void GameControl::WireCaptureButtons() {
    Wire(screenShotButton, [this] { SavePicture(); });
    Wire(screenShotButton_1, [this] { SavePicture(); });
    Wire(saveSceneDataButton, [this] { SaveSceneDataInBackground(); });
    if (UiManager* ui = UiManager::Instance.Get()) {
        Wire(ui->captureDiscardButton, [this] { OnDiscardCallback(); });
        Wire(ui->captureSaveButton, [this] { OnSaveCallback(); });
        Wire(ui->captureShareButton, [this] { OnShareCallback(); });
        Wire(ui->captureColouringButton, [this] { OnColouringCallback(); });
        if (ui->captureColouringButton)
            GameTools::SetObjActive(ui->captureColouringButton->GetNode(),
                                    static_cast<bool>(Keepsakes().colouringPage));
    }
}

void GameControl::SavePicture() {
    // Deselect first, also when the picture is refused, so no highlight is ever captured.
    SetSelectedPaintItem(nullptr);
    if (isScreenShot || !screenshotService) return;
    screenshotService->destination = CaptureDestination::Pictures;
    screenshotService->fileNamePattern = gallery::kPicturePattern;
    Log::Info("ScreenShotPath: " + screenshotService->FolderPath());
    Capture();
}

void GameControl::Capture() {
    isScreenShot = true;
    captureEndId = screenshotService->onCaptureEnd.Add([this] { OnCaptureEndDelegate(); });
    screenshotService->CaptureKept();
    if (captureSound) captureSound->Play(GetNode()->Position());
}

void GameControl::OnCaptureEndDelegate() {
    screenshotService->onCaptureEnd.Remove(captureEndId);
    captureEndId = 0;
    isScreenShot = false;
    if (!screenshotService->LastCapture()) {
        ShowNote(kPictureNotSavedTip);
        return;
    }
    if (captureImage) {
        captureImage->SetTexture(screenshotService->LastTexture());
        FitPreviewFrame();
    }
    // Escape closes the preview before it reaches the scene behind it.
    if (Node* panel = CapturePanel())
        app::BackCommand::Set(*panel, [this] { OnDiscardCallback(); });
    GameTools::SetObjActive(CapturePanel(), true);
}

// The preview takes the picture's shape inside the room the scene gives it, and its frame
// follows with the same margins.
void GameControl::FitPreviewFrame() {
    auto* preview = captureImage->GetComponent<LayoutRect>();
    Node* frameNode = captureImage->GetNode()->Parent();
    auto* frame = frameNode ? frameNode->GetComponent<LayoutRect>() : nullptr;
    const Texture& picture = captureImage->GetTexture();
    if (!preview || !frame || picture.Width() <= 0 || picture.Height() <= 0) return;
    if (previewRoom_.x <= 0) {
        previewRoom_ = preview->sizeDelta;
        previewMargin_ = frame->sizeDelta - preview->sizeDelta;
    }
    const float aspect = static_cast<float>(picture.Width()) / static_cast<float>(picture.Height());
    const Vec2 size = aspect > previewRoom_.x / previewRoom_.y
                          ? Vec2(previewRoom_.x, previewRoom_.x / aspect)
                          : Vec2(previewRoom_.y * aspect, previewRoom_.y);
    preview->SetSizeDelta(size);
    frame->SetSizeDelta(size + previewMargin_);
}

void GameControl::OnDiscardCallback() {
    GameTools::SetObjActive(CapturePanel(), false);
}

// The note says the picture is in the album only when the file was really written; otherwise
// the preview stays up so that the player can try again.
void GameControl::OnSaveCallback() {
    if (screenshotService) {
        // A thumbnail taken since the picture must not redirect it into the data folder.
        screenshotService->destination = CaptureDestination::Pictures;
        screenshotService->fileNamePattern = gallery::kPicturePattern;
    }
    const auto file = screenshotService ? screenshotService->ExportToFiles() : std::nullopt;
    if (!file) {
        Log::Error("The picture was not saved to " +
                   (screenshotService ? screenshotService->FolderPath() : std::string("?")));
        ShowNote(kPictureNotSavedTip);
        return;
    }
    gallery::PictureScenes::Record(*file, curSceneIndex);
    GameTools::SetObjActive(CapturePanel(), false);
    ShowNote(kPictureSavedTip);
}

// Sharing hands the picture to another program, so an adult says yes first; the preview
// stays under the gate. Like saving, sharing says what it did; a failed share keeps the
// preview for another try.
void GameControl::OnShareCallback() {
    Handle<GameControl> self(this);
    ParentGate::Ask([self] {
        if (self) self->Share();
    });
}

// The page goes into the pictures folder, where a parent prints it: behind the gate too.
void GameControl::OnColouringCallback() {
    if (!Keepsakes().colouringPage) return;
    Handle<GameControl> self(this);
    ParentGate::Ask([self] {
        if (self && Keepsakes().colouringPage) Keepsakes().colouringPage();
    });
}

void GameControl::Share() {
    if (!screenshotService || !screenshotService->Share()) {
        ShowNote(kPictureNotSharedTip);
        return;
    }
    GameTools::SetObjActive(CapturePanel(), false);
    ShowNote(kPictureSharedTip);
}

void GameControl::GatherSceneData() {
    SetSelectedPaintItem(nullptr);
    ClearScenePaintData();
    curPaintSceneData.sceneIndex = curSceneIndex;
    curPaintSceneData.offset = paintItemRootOffset;
    for (PaintItem* item : PaintItem::allPaintItems) item->SavePosition();
}

// Nothing reached the file: no thumbnail for progress that is not kept, no note of success,
// and the scene still counts as unsaved.
void GameControl::ReportUnsaved() {
    if (GameDataManager::isStopSaveToFile) {
        if (GameDataManager::showLoadErrorTip)
            GameDataManager::showLoadErrorTip(GameDataManager::kLoadErrorTip);
    } else {
        ShowNote(kProgressNotSavedTip);
    }
}

void GameControl::SavedNow(CaptureUse thumbnail) {
    if (!isScreenShot) StartTask("SaveDataScreenShot", SaveDataScreenShot(thumbnail));
    hasSave = true;
    WriteJournal();
}

bool GameControl::SaveSceneData(bool isShowTip) {
    GatherSceneData();
    if (!GameDataManager::SaveSceneProgress(curSceneIndex, curPaintSceneData)) {
        ReportUnsaved();
        return false;
    }
    SavedNow();
    if (isShowTip) ShowNote(kProgressSavedTip);
    return true;
}

void GameControl::SaveSceneDataInBackground(bool isShowTip) {
    GatherSceneData();
    // A write still under way goes out first; the report of this one covers both.
    StopTask("FinishBackgroundSave");
    pendingWrite_ =
        GameDataManager::SaveSceneProgressInBackground(curSceneIndex, curPaintSceneData);
    if (!pendingWrite_) {
        ReportUnsaved();
        return;
    }
    StartTask("FinishBackgroundSave", FinishBackgroundSave(changes_, isShowTip));
}

// The write is kept by the controller, not by the task: the task's frame holds only plain values.
Task GameControl::FinishBackgroundSave(unsigned long changesAtSave, bool isShowTip) {
    co_await WaitUntil([this] { return pendingWrite_->Done(); });
    bool written = true;
    try {
        pendingWrite_->Get();
    } catch (const std::exception& e) {
        Log::Error(e.what());
        written = false;
    }
    pendingWrite_.reset();
    if (!written) {
        ReportUnsaved();
        co_return;
    }
    Log::Info("StoreCachedFile");
    // A change made while the file was being written is not in it: the picture stays unsaved.
    // The thumbnail is encoded and written beside the frame too.
    if (changes_ == changesAtSave) SavedNow(CaptureUse::FileInBackground);
    if (isShowTip) ShowNote(kProgressSavedTip);
}

Task GameControl::SaveDataScreenShot(CaptureUse use) {
    isScreenShot = true;
    if (screenshotService) {
        screenshotService->destination = CaptureDestination::PersistentData;
        screenshotService->fileNamePattern = kThumbnailFolder + std::to_string(curSceneIndex);
        Log::Info("ScreenShotPath: " + screenshotService->FolderPath());
        if (use == CaptureUse::FileInBackground)
            screenshotService->CaptureToFileInBackground();
        else
            screenshotService->CaptureToFile();
    }
    co_await NextFrame();
    isScreenShot = false;
}

bool GameControl::CaptureUnderWay() const {
    return isScreenShot || (screenshotService && (screenshotService->PendingCaptures() > 0 ||
                                                  !screenshotService->FilesWritten()));
}

// A picture straight into the pictures folder, without the preview; kept for the editor.
Task GameControl::ScreenShot() {
    if (captureSound) captureSound->Play(Vec3());
    isScreenShot = true;
    if (screenshotService) {
        screenshotService->destination = CaptureDestination::Pictures;
        screenshotService->fileNamePattern = gallery::kPicturePattern;
        Log::Info("ScreenShotPath: " + screenshotService->FolderPath());
        screenshotService->CaptureToFile();
    }
    co_await NextFrame();
    isScreenShot = false;
}

// The game stands still for the length of every capture.
void GameControl::RegisterCaptureCallbacks() {
    if (!screenshotService) return;
    static const std::function<void()> begin = [] {
        Log::Info("CaptureBegin");
        GameTools::GamePause("Capture");
    };
    static const std::function<void()> end = [] {
        Log::Info("CaptureEnd");
        GameTools::GameResume("Capture");
    };
    screenshotService->onCaptureBegin.Add(begin);
    screenshotService->onCaptureEnd.Add(end);
}

// Thumbnails are captures named "SceneImage/" + index in the persistent data folder, so the
// chooser reads them from the folder the service resolves (ending with its separator).
std::string GameControl::ResolvePicturePath() {
    if (screenshotService) {
        screenshotService->destination = CaptureDestination::PersistentData;
        screenshotService->fileNamePattern = "SceneImage/";
        return screenshotService->FolderPath();
    }
    std::string path = Paths::PersistentData().string();
    if (path.empty() || path.back() != std::filesystem::path::preferred_separator)
        path += std::filesystem::path::preferred_separator;
    return path;
}

}  // namespace app
