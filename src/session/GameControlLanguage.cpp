// The texts on screen again after a change of language. The chooser's entries are in scene
// order; tips already open redraw themselves (TipText).
#include "platform/text/Translation.h"
#include "platform/ui/TextLabel.h"
#include "session/GameControl.h"
#include "session/SceneText.h"

namespace app {

void GameControl::RedrawTexts() {
    if (Node* root = chooseSceneItemRoot.Get()) {
        size_t index = 0;
        for (size_t i = 0; i < root->ChildCount() && index < sceneDataList.size(); ++i) {
            Node* entry = root->Child(i);
            if (entry->IsDestroying()) continue;
            Node* title = entry->Find("Title");
            if (RichTextLabel* label = title ? title->GetComponent<RichTextLabel>() : nullptr)
                label->SetText(Translation::Of(sceneDataList[index]->sceneName));
            ++index;
        }
    }
    if (curSceneIndex >= 0 && static_cast<size_t>(curSceneIndex) < sceneDataList.size()) {
        const SceneData& scene = *sceneDataList[static_cast<size_t>(curSceneIndex)];
        SetSceneTexts(Translation::Of(scene.sceneName),
                      Translation::Of(SceneDescriptionText(scene.sceneDes)));
    }
}

}  // namespace app
