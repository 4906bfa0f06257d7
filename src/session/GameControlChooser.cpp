// The scene chooser: one entry per scene of the catalogue, with its saved thumbnail and title.
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/text/Translation.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/KeepsakeActions.h"
#include "sound/SoundManager.h"
#include "tools/GameTools.h"

namespace app {

void GameControl::SetChooseSceneItems() {
    GameTools::ClearChildren(chooseSceneItemRoot.Get());
    for (int i = 0; i < static_cast<int>(sceneDataList.size()); ++i) AddChooserEntry(i);
}

void GameControl::AddChooserEntry(int index) {
    Node* entry = Instantiate(chooseSceneItemTemplate, chooseSceneItemRoot.Get());
    if (!entry) return;
    ShowCover(entry, *sceneDataList[static_cast<size_t>(index)]);
    GameTools::SetObjActive(entry->Find("Star"), GameDataManager::IsStarred(index));
    const std::string path = picturePath + "SceneImage/" + std::to_string(index) + ".png";
    const std::string noImage = "No Image: " + std::to_string(index) + " : " + path;
    try {
        if (std::filesystem::exists(path)) {
            if (TextureWidget* thumbnail = entry->GetComponentInChildren<TextureWidget>(true))
                thumbnail->SetTexture(GameTools::LoadPNG(path));
        } else {
            Log::Info(noImage);
        }
    } catch (const std::exception& e) {
        Log::Info(e.what());
        Log::Info(noImage);
    }
    if (PushButton* button = entry->GetComponent<PushButton>())
        button->onClick.AddListener([this, index] {
            LeaveScene([this, index] {
                curSceneIndex = index;
                LoadCurScene();
            });
            PlayButtonSound();
        });
    ShowReplayBadge(entry, index);
    if (Node* title = entry->Find("Title"))
        if (RichTextLabel* label = title->GetComponent<RichTextLabel>())
            label->SetText(Translation::Of(sceneDataList[static_cast<size_t>(index)]->sceneName));
}

// Until a scene has a saved thumbnail its entry shows the scene's ground with the picture of
// its first sticker family, so a child who cannot read the title still knows the scene.
void GameControl::ShowCover(Node* entry, const SceneData& scene) {
    Node* cover = entry->Find("Cover");
    if (!cover) return;
    if (ImageWidget* ground = cover->GetComponent<ImageWidget>())
        ground->SetSprite(SpriteOf(scene.background));
    Node* badge = cover->Find("Badge");
    ImageWidget* picture = badge ? badge->GetComponent<ImageWidget>() : nullptr;
    if (picture && !scene.paintItemDatas.empty())
        picture->SetSprite(SpriteOf(scene.paintItemDatas[0].buttonImage));
}

// A scene with a saved picture can be watched being made again.
void GameControl::ShowReplayBadge(Node* entry, int index) {
    Node* badge = entry->Find("Replay");
    if (!badge) return;
    const bool saved = GameDataManager::paintSceneDataList.count(index) > 0;
    GameTools::SetObjActive(badge, saved && static_cast<bool>(Keepsakes().replay));
    if (PushButton* button = badge->GetComponent<PushButton>())
        button->onClick.AddListener([this, index] {
            PlayButtonSound();
            if (Keepsakes().replay) Keepsakes().replay(index);
        });
}

void GameControl::PlayButtonSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonSound();
}

}  // namespace app
