// Building a scene: source buttons, restored placements, texts, the description panel and the
// fixed decorations of the chosen scene, after tearing down everything of the previous one.
#include <algorithm>

#include "catalogue/GameSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/text/Translation.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/TextLabel.h"
#include "save/GameDataManager.h"
#include "session/CatalogueSprites.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "session/SceneText.h"
#include "session/goals/SavedProgressTags.h"
#include "sound/SoundManager.h"
#include "tools/GameTools.h"
#include "ui/UiManager.h"
#include "ui/motion/SpriteShakeManager.h"

namespace app {

namespace {

// The main scene's paths of the two screens and the scene texts, for a scene without an
// interface manager.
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

void GameControl::LoadScene(int /*sceneIndex: every caller passes curSceneIndex*/, bool isReset) {
    // An index outside the catalogue (an empty one) builds nothing.
    if (curSceneIndex < 0 || curSceneIndex >= static_cast<int>(sceneDataList.size())) {
        Log::Error("No Scene");
        return;
    }
    hasSave = true;
    // A write of the picture before still under way reports, but no longer counts for this one.
    ++changes_;
    hasCompleted = true;

    DestroySourceButtons();
    buttons.clear();
    GameTools::ClearChildren(staticItemRoot.Get());
    GameTools::ClearChildren(paintItemRoot.Get());
    ClearStickerRegistries();
    GameDataManager::LoadPaintSceneData();
    ShowPaintingScreen();
    UpdatePictureArea();
    // A panel shown just now is laid out again in its first frame; measure once more then.
    measuredWidth_ = 0;
    StartVisit();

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

    SetSceneTexts(Translation::Of(scene.sceneName),
                  Translation::Of(SceneDescriptionText(scene.sceneDes)));

    if (!isReset)
        for (const PaintItemPositionData& placement : curPaintSceneData.paintItemsData)
            RestorePlacement(placement);

    SetSelectedPaintItem(nullptr);
    curPaintItem.Reset();
    GameTools::SetObjActive(unCompleteRoot.Get(), false);
    GameTools::SetObjActive(completeRoot.Get(), false);

    isFreedom = scene.isFreedom;
    // A free scene without a text has no card to open; small-child mode shows no card button.
    if (sceneDesButton)
        GameTools::SetObjActive(sceneDesButton->GetNode(),
                                !game_settings::SmallChildMode() &&
                                    (!isFreedom || !SceneDescriptionText(scene.sceneDes).empty()));
    if (goalStrip) goalStrip->Build(scene);
    if (goalHint) goalHint->Watch(!isFreedom);
    // The card comes back at every opening of a task until the task is done: its players
    // cannot read it, and hear it each time it shows. The guide still records the first.
    const bool showCard =
        !isFreedom && !goals::SavedProgressComplete(scene, curPaintSceneData, !isReset);
    // Closed first, so that a card left open by the scene before opens (and speaks) anew.
    GameTools::SetObjActive(sceneDesPanel.Get(), false);
    GameTools::SetObjActive(sceneDesPanel.Get(), showCard);
    std::vector<int>& shown = GameDataManager::guide.showSceneDes;
    if (showCard && std::find(shown.begin(), shown.end(), curSceneIndex) == shown.end()) {
        shown.push_back(curSceneIndex);
        GameDataManager::SaveGuide();
    }
    if (isFreedom) {
        GameTools::SetObjActive(unCompleteRoot.Get(), false);
        GameTools::SetObjActive(completeRoot.Get(), false);
    }

    PrepareSky(scene);
    for (const StaticSpriteData& item : scene.staticItems) {
        Node* decoration = SetStaticItem(item.sprite, item.position, item.tag);
        if (decoration && scene.sky) AddSkyDecoration(decoration, item);
        if (decoration && !item.frames.empty()) {
            auto* flipper = decoration->AddComponent<ShakeSprite>();
            for (const SpriteRef& frame : item.frames) flipper->sprites.push_back(SpriteOf(frame));
        }
    }

    if (!scene.bgm.empty()) PlaySceneMusic(scene.bgm);
    CheckSceneComplete();
    StartTask("ReleasePictures", ReleasePicturesLeftBehind());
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

void GameControl::ShowPaintingScreen() {
    if (UiManager* ui = UiManager::Instance.Get()) {
        GameTools::SetObjActive(ui->startPanel.Get(), false);
        GameTools::SetObjActive(ui->gamePanel.Get(), true);
        return;
    }
    GameTools::SetObjActive(SceneNode(kStartPanel), false);
    GameTools::SetObjActive(SceneNode(kGamePanel), true);
}

void GameControl::SetSceneTexts(const std::string& name, const std::string& description) {
    if (UiManager* ui = UiManager::Instance.Get()) {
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
    if (PaintItem* item = it->second->SetPaintItem(placement.spriteId, placement.itemPosition,
                                                   placement.order, Vec3()))
        item->SetTransform(StickerTransform::Of(placement));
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

}  // namespace app
