// The scene chooser: one entry per scene of the catalogue, with its saved thumbnail and title,
// the story's scenes first and joined by a path; a card the story keeps closed shows a soft lock.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "catalogue/GameSettings.h"
#include "catalogue/StoryOrder.h"
#include "platform/core/Log.h"
#include "platform/text/Translation.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/KeepsakeActions.h"
#include "session/goals/SavedProgressTags.h"
#include "sound/SoundManager.h"
#include "tools/GameTools.h"

namespace app {

void GameControl::SetChooseSceneItems() {
    GameTools::ClearChildren(chooseSceneItemRoot.Get());
    const std::vector<int> order = ChooserOrder(storyOrder, static_cast<int>(sceneDataList.size()));
    for (size_t k = 0; k < order.size(); ++k) {
        // The path runs from each story card to the next, which stands right beside it.
        const auto at = std::find(storyOrder.begin(), storyOrder.end(), order[k]);
        const bool pathToNext = at != storyOrder.end() && at + 1 != storyOrder.end() &&
                                k + 1 < order.size() && order[k + 1] == *(at + 1);
        AddChooserEntry(order[k], pathToNext);
    }
}

bool GameControl::SceneDone(int sceneIndex) const {
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(sceneDataList.size())) return false;
    const auto saved = GameDataManager::paintSceneDataList.find(sceneIndex);
    return saved != GameDataManager::paintSceneDataList.end() &&
           goals::SavedProgressComplete(*sceneDataList[static_cast<size_t>(sceneIndex)],
                                        saved->second, true);
}

bool GameControl::SceneOpen(int sceneIndex) const {
    return StoryCardOpen(storyOrder, sceneIndex, game_settings::StoryFreeMode(),
                         [this](int s) { return SceneDone(s); });
}

void GameControl::AddChooserEntry(int index, bool pathToNext) {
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
    if (Node* trail = entry->Find("Path")) trail->SetActive(pathToNext);
    Node* lock = entry->Find("Lock");
    if (lock) lock->SetActive(!SceneOpen(index));
    // The padlock shakes, the veil over the cover stays.
    Node* padlock = lock && lock->Find("Padlock") ? lock->Find("Padlock") : lock;
    if (PushButton* button = entry->GetComponent<PushButton>())
        button->onClick.AddListener([this, index, lockHandle = Handle<Node>(padlock),
                                     rest = std::make_shared<std::optional<Vec3>>()] {
            // A closed card answers with a little shake of its lock, no words. Taps during a
            // shake start again from the first one's rest, so the lock cannot wander.
            if (!SceneOpen(index)) {
                Node* l = lockHandle.Get();
                if (!l) return;
                if (!*rest) *rest = l->LocalPosition();
                TweenPunch(l, **rest, {24, 0, 0}, 0.45f, 10, 1, [lockHandle](Vec3 p) {
                    if (Node* n = lockHandle.Get()) n->SetLocalPosition(p);
                });
                return;
            }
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
