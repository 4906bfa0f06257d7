// Where the controller meets the parts of the game that arrive after it: the interface manager
// with its panels and tips, the placed stickers and their source buttons, the selection and
// completion check, and the screenshot service. Each function is the one
// place a call of the session goes through; as each part lands, its function calls it.
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Paths.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/TextLabel.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "sound/SoundManager.h"
#include "tools/GameTools.h"

namespace bix {
namespace {

// The main scene's layout of the two screens and the scene texts, held here until the
// interface manager holds them (its startPanel, gamePanel, sceneNameText and sceneDesText).
constexpr const char* kStartPanel = "Canvas/StartPanel";
constexpr const char* kGamePanel = "Canvas/GamePanel";
constexpr const char* kSceneNameText = "Canvas/GamePanel/SceneName";
constexpr const char* kSceneDesText = "Canvas/GamePanel/SceneDesPanel/Card/SceneDes";

Node* SceneNode(const char* path) { return Scene::Active() ? Scene::Active()->Find(path) : nullptr; }

void SetLabel(const char* path, const std::string& text) {
    if (Node* node = SceneNode(path))
        if (RichTextLabel* label = node->GetComponent<RichTextLabel>()) label->SetText(text);
}

}  // namespace

// Capture begins: "CaptureBegin" and the pause "Capture"; ends: "CaptureEnd" and resume. The
// screenshot service and the pause registry are not part of the runtime yet.
void GameControl::RegisterCaptureCallbacks() {}

// The folder the screenshot service resolves for the persistent data destination, with its
// separator, so that "SceneImage/" + index + ".png" names the thumbnails it writes.
std::string GameControl::ResolvePicturePath() {
    std::string path = Paths::PersistentData().string();
    if (path.empty() || path.back() != std::filesystem::path::preferred_separator)
        path += std::filesystem::path::preferred_separator;
    return path;
}

void GameControl::ShowPaintingScreen() {
    GameTools::SetObjActive(SceneNode(kStartPanel), false);
    GameTools::SetObjActive(SceneNode(kGamePanel), true);
}

void GameControl::SetSceneTexts(const std::string& name, const std::string& description) {
    SetLabel(kSceneNameText, name);
    SetLabel(kSceneDesText, description);
}

// The source buttons are PaintItemButton nodes; until that component exists a button is the
// bare template clone showing the family's picture, with nothing filed in `buttons`.
void GameControl::DestroySourceButtons() { GameTools::ClearChildren(paintItemButtonRoot.Get()); }

void GameControl::BuildSourceButton(const PaintItemData& family) {
    Node* button = Instantiate(paintItemButtonTemplate, paintItemButtonRoot.Get());
    if (!button) return;
    if (Node* face = button->ChildCount() ? button->Child(0) : nullptr)
        if (ImageWidget* image = face->GetComponent<ImageWidget>()) image->SetSprite(SpriteOf(family.buttonImage));
}

// The placed-sticker registries of PaintItem (allPaintItems, staticItems, tagItemDic).
void GameControl::ClearStickerRegistries() {}

// A placement is made again by SetPaintItem (id form) of its family's source button.
void GameControl::RestorePlacement(const PaintItemPositionData& placement) {
    auto it = buttons.find(placement.buttonId);
    if (it == buttons.end() || !it->second) {
        Log::Error("No button");
        return;
    }
}

// SetSelectedPaintItem(none) of the editing commands.
void GameControl::ClearSelection() { curSelectPaintItem.Reset(); }

// The decoration's PaintItem: itemTag := tag, isStatic := true.
void GameControl::MarkDecoration(Node*, const std::string&) {}

void GameControl::PlaySceneMusic(const std::string& clip) {
    if (SoundManager::Instance) SoundManager::Instance->ChangeBGM(AudioClip::Load(clip));
}

void GameControl::PlayButtonSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonSound();
}

// CheckSceneComplete of the completion check.
void GameControl::RequestCompletionCheck() {}

}  // namespace bix
