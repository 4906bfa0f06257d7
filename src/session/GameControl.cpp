#include "session/GameControl.h"

#include "catalogue/SceneCatalogue.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Translation.h"
#include "save/GameDataManager.h"
#include "sound/PlaySound.h"

namespace bix {

BIX_COMPONENT(GameControl) {
    t.Field("layerUpButton", &GameControl::layerUpButton);
    t.Field("layerDownButton", &GameControl::layerDownButton);
    t.Field("deleatPaintItemButton", &GameControl::deleatPaintItemButton);
    t.Field("restartPaintButton", &GameControl::restartPaintButton);
    t.Field("screenShotButton", &GameControl::screenShotButton);
    t.Field("screenShotButton_1", &GameControl::screenShotButton_1);
    t.Field("completedButton", &GameControl::completedButton);
    t.Field("saveSceneDataButton", &GameControl::saveSceneDataButton);
    t.Field("backButton", &GameControl::backButton);
    t.Field("sceneDesButton", &GameControl::sceneDesButton);
    t.Field("copyButton", &GameControl::copyButton);
    t.Field("moveUpButton", &GameControl::moveUpButton);
    t.Field("moveDownButton", &GameControl::moveDownButton);
    t.Field("moveLeftButton", &GameControl::moveLeftButton);
    t.Field("moveRightButton", &GameControl::moveRightButton);
    t.Field("paintItemRoot", &GameControl::paintItemRoot);
    t.Field("staticItemRoot", &GameControl::staticItemRoot);
    t.Field("sceneDesPanel", &GameControl::sceneDesPanel);
    t.Field("paintItemTemplate", &GameControl::paintItemTemplate);
    t.Field("orderTextRoot", &GameControl::orderTextRoot);
    t.Field("paintItemButtonRoot", &GameControl::paintItemButtonRoot);
    t.Field("paintItemButtonTemplate", &GameControl::paintItemButtonTemplate);
    t.Field("chooseSceneItemTemplate", &GameControl::chooseSceneItemTemplate);
    t.Field("chooseSceneItemRoot", &GameControl::chooseSceneItemRoot);
    t.Field("canvasRoot", &GameControl::canvasRoot);
    t.Field("completeRoot", &GameControl::completeRoot);
    t.Field("unCompleteRoot", &GameControl::unCompleteRoot);
    t.Field("background", &GameControl::background);
    t.Field("itemButtons", &GameControl::itemButtons);
    t.Field("screenshotService", &GameControl::screenshotService);
    t.Field("screenShotCamera", &GameControl::screenShotCamera);
    t.Field("normalMaterial", &GameControl::normalMaterial);
    t.Field("doodleMaterial", &GameControl::doodleMaterial);
    t.Field("selectedDoodleMaterial", &GameControl::selectedDoodleMaterial);
    t.Field("captureSound", &GameControl::captureSound);
    t.Field("successSound", &GameControl::successSound);
    t.Field("captureImage", &GameControl::captureImage);
    t.Field("animalMoveCave", &GameControl::animalMoveCave);
    t.Field("border", &GameControl::border);
    t.Field("paintItemOffset", &GameControl::paintItemOffset);
    t.Field("animalMoveCaveMultiply", &GameControl::animalMoveCaveMultiply);
    t.Field("animalMoveTime", &GameControl::animalMoveTime);
}

void GameControl::Awake() {
    Instance = this;
    languageListener_ = Translation::OnChange([this] { RedrawTexts(); });
    Runtime::Get().KeepScreenOn();
    Runtime::Get().SetTargetFrameRate(60);
    GameDataManager::GameStartLoadData();
    RegisterCaptureCallbacks();
    picturePath = ResolvePicturePath();
    Log::Info("picturePath: " + picturePath);
    if (staticItemRoot) origStaticItemRootPosition = staticItemRoot->Position();
    sceneDataList = LoadSceneDataList("SceneData");
}

void GameControl::Start() {
    SetChooseSceneItems();
    WireButtons();
}

void GameControl::OnDestroy() {
    Translation::RemoveListener(languageListener_);
    if (Instance == this) Instance.Reset();
}

void GameControl::WireButtons() {
    // The next scene asks first when the scene has unsaved changes (NextSceneCommand).
    Wire(completedButton, [this] { NextSceneCommand(); });
    WireEditingButtons();
    WireCaptureButtons();
    // sceneDesButton gets nothing from the controller: the scene file opens the panel.
}

void GameControl::LoadCurScene() {
    LoadScene(curSceneIndex, false);
}

void GameControl::NextScene() {
    // After the last scene the way on is the chooser, where every scene can be picked again.
    if (curSceneIndex + 1 >= static_cast<int>(sceneDataList.size())) {
        Log::Info("No Scene after the last: back to the chooser");
        LeaveToChooser();
        return;
    }
    ++curSceneIndex;
    LoadScene(curSceneIndex, false);
}

void GameControl::ClearScenePaintData() {
    curPaintSceneData = PaintSceneData{};
}

}  // namespace bix
