// The scene chooser: one entry per scene of the catalogue, with its saved thumbnail and title.
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/ui/RichTextLabel.h"
#include "session/GameControl.h"
#include "tools/GameTools.h"

namespace bix {

void GameControl::SetChooseSceneItems() {
    GameTools::ClearChildren(chooseSceneItemRoot.Get());
    for (int i = 0; i < static_cast<int>(sceneDataList.size()); ++i) AddChooserEntry(i);
}

void GameControl::AddChooserEntry(int index) {
    Node* entry = Instantiate(chooseSceneItemTemplate, chooseSceneItemRoot.Get());
    if (!entry) return;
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
            curSceneIndex = index;
            LoadCurScene();
            PlayButtonSound();
        });
    if (Node* title = entry->Find("Title"))
        if (RichTextLabel* label = title->GetComponent<RichTextLabel>())
            label->SetText(sceneDataList[static_cast<size_t>(index)]->sceneName);
}

}  // namespace bix
