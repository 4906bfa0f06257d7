// Where the controller meets the parts of the game that arrive after it: the interface manager
// with its panels and tips, the placed stickers and their source buttons, the selection and
// completion check. Each function is the one
// place a call of the session goes through; as each part lands, its function calls it.
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/TextLabel.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "sound/SoundManager.h"
#include "tools/GameTools.h"
#include "ui/UiManager.h"

namespace bix {
namespace {

// The main scene's layout of the two screens and the scene texts, held here until the
// interface manager holds them (its startPanel, gamePanel, sceneNameText and sceneDesText).
constexpr const char* kStartPanel = "Canvas/StartPanel";
constexpr const char* kGamePanel = "Canvas/GamePanel";
constexpr const char* kSceneNameText = "Canvas/GamePanel/SceneName";
constexpr const char* kSceneDesText = "Canvas/GamePanel/SceneDesPanel/Card/SceneDes";

Node* SceneNode(const char* path) {
    return Scene::Active() ? Scene::Active()->Find(path) : nullptr;
}

void SetLabel(const char* path, const std::string& text) {
    if (Node* node = SceneNode(path))
        if (RichTextLabel* label = node->GetComponent<RichTextLabel>()) label->SetText(text);
}

}  // namespace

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

void GameControl::ShowPaintingScreen() {
    if (UiManager* ui = UiManager::Instance) {
        GameTools::SetObjActive(ui->startPanel.Get(), false);
        GameTools::SetObjActive(ui->gamePanel.Get(), true);
        return;
    }
    GameTools::SetObjActive(SceneNode(kStartPanel), false);
    GameTools::SetObjActive(SceneNode(kGamePanel), true);
}

void GameControl::SetSceneTexts(const std::string& name, const std::string& description) {
    if (UiManager* ui = UiManager::Instance) {
        if (ui->sceneNameText) ui->sceneNameText->SetText(name);
        if (ui->sceneDesText) ui->sceneDesText->SetText(description);
        return;
    }
    SetLabel(kSceneNameText, name);
    SetLabel(kSceneDesText, description);
}

void GameControl::DestroySourceButtons() {
    for (auto& [id, button] : buttons)
        if (button) Destroy(button->GetNode());
}

void GameControl::BuildSourceButton(const PaintItemData& family) {
    Node* node = Instantiate(paintItemButtonTemplate, paintItemButtonRoot.Get());
    if (!node) return;
    if (Node* face = node->ChildCount() ? node->Child(0) : nullptr)
        if (ImageWidget* image = face->GetComponent<ImageWidget>())
            image->SetSprite(SpriteOf(family.buttonImage));
    PaintItemButton* button = node->GetComponent<PaintItemButton>();
    if (!button) return;
    button->spriteDatas = &family.spriteDatas;
    button->buttonId = family.buttonId;
    buttons[family.buttonId] = button;
    button->Init();
}

void GameControl::ClearStickerRegistries() {
    PaintItem::allPaintItems.clear();
    PaintItem::staticItems.clear();
    PaintItem::tagItemDic.clear();
}

void GameControl::RestorePlacement(const PaintItemPositionData& placement) {
    auto it = buttons.find(placement.buttonId);
    if (it == buttons.end() || !it->second) {
        Log::Error("No button");
        return;
    }
    it->second->SetPaintItem(placement.spriteId, placement.itemPosition, placement.order, Vec3());
}

void GameControl::ClearSelection() {
    SetSelectedPaintItem(nullptr);
}

void GameControl::MarkDecoration(Node* decoration, const std::string& tag) {
    if (PaintItem* item = decoration->GetComponent<PaintItem>()) {
        item->itemTag = tag;
        item->isStatic = true;
    }
}

void GameControl::PlaySceneMusic(const std::string& clip) {
    if (SoundManager::Instance) SoundManager::Instance->ChangeBGM(AudioClip::Load(clip));
}

void GameControl::PlayButtonSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonSound();
}

void GameControl::RequestCompletionCheck() {
    CheckSceneComplete();
}

}  // namespace bix
