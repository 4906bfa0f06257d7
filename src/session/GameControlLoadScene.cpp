// Building a scene: source buttons, restored placements, texts, the description panel and the
// fixed decorations of the chosen scene, after tearing down everything of the previous one.
#include <algorithm>

#include "platform/core/Log.h"
#include "save/GameDataManager.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/SceneText.h"
#include "tools/GameTools.h"
#include "ui/motion/SpriteShakeManager.h"

namespace bix {

void GameControl::LoadScene(int /*sceneIndex: every caller passes curSceneIndex*/, bool isReset) {
    // An index outside the catalogue (an empty one) builds nothing.
    if (curSceneIndex < 0 || curSceneIndex >= static_cast<int>(sceneDataList.size())) {
        Log::Error("No Scene");
        return;
    }
    hasSave = true;
    hasCompleted = true;

    DestroySourceButtons();
    buttons.clear();
    GameTools::ClearChildren(staticItemRoot.Get());
    GameTools::ClearChildren(paintItemRoot.Get());
    ClearStickerRegistries();
    GameDataManager::LoadPaintSceneData();
    ShowPaintingScreen();

    const SceneData& scene = *sceneDataList[static_cast<size_t>(curSceneIndex)];
    auto saved = GameDataManager::paintSceneDataList.find(curSceneIndex);
    if (saved != GameDataManager::paintSceneDataList.end()) {
        curPaintSceneData = saved->second;
        curPaintSceneData.sceneIndex = curSceneIndex;
    } else {
        curPaintSceneData = PaintSceneData{.sceneIndex = curSceneIndex};
    }
    paintItemRootOffset = curPaintSceneData.offset;

    if (background && !scene.background.Empty()) background->SetSprite(SpriteOf(scene.background));

    for (const PaintItemData& family : scene.paintItemDatas) BuildSourceButton(family);

    SetSceneTexts(scene.sceneName, SceneDescriptionText(scene.sceneDes));

    if (!isReset)
        for (const PaintItemPositionData& placement : curPaintSceneData.paintItemsData)
            RestorePlacement(placement);

    ClearSelection();
    curPaintItem.Reset();
    GameTools::SetObjActive(unCompleteRoot.Get(), false);
    GameTools::SetObjActive(completeRoot.Get(), false);

    isFreedom = scene.isFreedom;
    std::vector<int>& shown = GameDataManager::guide.showSceneDes;
    if (isFreedom || std::find(shown.begin(), shown.end(), curSceneIndex) != shown.end()) {
        GameTools::SetObjActive(sceneDesPanel.Get(), false);
    } else {
        GameTools::SetObjActive(sceneDesPanel.Get(), true);
        shown.push_back(curSceneIndex);
        GameDataManager::SaveGuide();
    }
    if (isFreedom) {
        GameTools::SetObjActive(unCompleteRoot.Get(), false);
        GameTools::SetObjActive(completeRoot.Get(), false);
    }

    for (const StaticSpriteData& item : scene.staticItems) {
        Node* decoration = SetStaticItem(item.sprite, item.position, item.tag);
        if (decoration && !item.frames.empty()) {
            auto* flipper = decoration->AddComponent<ShakeSprite>();
            for (const SpriteRef& frame : item.frames) flipper->sprites.push_back(SpriteOf(frame));
        }
    }

    if (!scene.bgm.empty()) PlaySceneMusic(scene.bgm);
    RequestCompletionCheck();
}

Node* GameControl::SetStaticItem(const SpriteRef& sprite, Vec3 position, const std::string& tag) {
    Node* item = Instantiate(paintItemTemplate, staticItemRoot.Get());
    if (!item) return nullptr;
    item->SetPosition(position + curPaintSceneData.offset);
    const Sprite picture = SpriteOf(sprite);
    if (SpriteView* view = item->GetComponent<SpriteView>()) view->SetSprite(picture);
    item->SetName(picture ? picture.Name() : sprite.Name());
    MarkDecoration(item, tag);
    return item;
}

}  // namespace bix
