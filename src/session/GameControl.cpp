/*
 * Carries the controller from creation to teardown and from one scene to the next. Awake fills the
 * lists that the rest reads, so it has to finish before Start builds the chooser from them and
 * perhaps opens a scene at once. The open scene is known by curSceneIndex, counted from 0, and the
 * code here sets it before LoadScene builds. OnDestroy takes back the listeners and resets the
 * shared state, unless another controller has become Instance meanwhile.
 */
#include "session/GameControl.h"

#include "catalogue/SceneCatalogue.h"
#include "catalogue/StoryOrder.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/HistoryKeys.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Translation.h"
#include "save/GameDataManager.h"
#include "session/goals/SceneStars.h"
#include "sound/PlaySound.h"

namespace app {

// Each key repeats its member's name letter for letter, odd spellings included, so renaming a
// member here does not by itself rename the key that data is bound by.
RUNTIME_COMPONENT(GameControl) {
    t.Field("layerUpButton", &GameControl::layerUpButton);
    t.Field("layerDownButton", &GameControl::layerDownButton);
    t.Field("deleatPaintItemButton", &GameControl::deleatPaintItemButton);
    t.Field("restartPaintButton", &GameControl::restartPaintButton);
    t.Field("dayNightButton", &GameControl::dayNightButton);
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
    t.Field("undoButton", &GameControl::undoButton);
    t.Field("redoButton", &GameControl::redoButton);
    t.Field("biggerButton", &GameControl::biggerButton);
    t.Field("smallerButton", &GameControl::smallerButton);
    t.Field("turnButton", &GameControl::turnButton);
    t.Field("mirrorButton", &GameControl::mirrorButton);
    t.Field("autoSaveIdleTime", &GameControl::autoSaveIdleTime);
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
    t.Field("goalStrip", &GameControl::goalStrip);
    t.Field("celebration", &GameControl::celebration);
    t.Field("goalHint", &GameControl::goalHint);
    t.Field("background", &GameControl::background);
    t.Field("itemButtons", &GameControl::itemButtons);
    t.Field("screenshotService", &GameControl::screenshotService);
    t.Field("screenShotCamera", &GameControl::screenShotCamera);
    t.Field("normalMaterial", &GameControl::normalMaterial);
    t.Field("doodleMaterial", &GameControl::doodleMaterial);
    t.Field("selectedDoodleMaterial", &GameControl::selectedDoodleMaterial);
    t.Field("captureSound", &GameControl::captureSound);
    t.Field("successSound", &GameControl::successSound);
    t.Field("transformSound", &GameControl::transformSound);
    t.Field("captureImage", &GameControl::captureImage);
    t.Field("animalMoveCave", &GameControl::animalMoveCave);
    t.Field("paintItemOffset", &GameControl::paintItemOffset);
    t.Field("animalMoveCaveMultiply", &GameControl::animalMoveCaveMultiply);
    t.Field("animalMoveTime", &GameControl::animalMoveTime);
}

// The order matters: the saved records are loaded before StarScenes compares them with the goals,
// and the catalogue before LoadStoryOrder, which is given its size.
void GameControl::Awake() {
    Instance = this;
    // The callback holds this controller, so the id is kept for OnDestroy to remove it.
    languageListener_ = Translation::OnChange([this] { RedrawTexts(); });
    Runtime::Get().KeepScreenOn();
    Runtime::Get().SetTargetFrameRate(60);
    // About 3 mm of a finger beside a sticker still picks it: 24 px of a 1080 px screen.
    PointerRouter::pickMargin = 24.0f / 1080.0f;
    GameDataManager::GameStartLoadData();
    RegisterCaptureCallbacks();
    picturePath = ResolvePicturePath();
    Log::Info("picturePath: " + picturePath);
    // Taken here, before Start can open a scene, so that it is the position the root had in the
    // scene file.
    if (staticItemRoot) origStaticItemRootPosition = staticItemRoot->Position();
    sceneDataList = LoadSceneDataList("SceneData");
    storyOrder = LoadStoryOrder(static_cast<int>(sceneDataList.size()));
    GameDataManager::StarScenes(
        goals::CompletedBySavedProgress(sceneDataList, GameDataManager::paintSceneDataList));
}

void GameControl::Start() {
    if (goalHint) {
        goalHint->plan = [this] { return HintPlan(); };
        goalHint->held = [this] { return sceneDesPanel && sceneDesPanel->ActiveInHierarchy(); };
    }
    SetChooseSceneItems();
    WireButtons();
    // A scene asked for on the command line opens over the chooser.
    const int open = Settings::GetInt("open_scene", 0);
    // The setting counts scenes from 1, and 0, its default, leaves the chooser showing. With six
    // scenes, 3 opens index 2, while 7 is logged as an error and opens nothing.
    if (open < 1) return;
    if (open > static_cast<int>(sceneDataList.size())) {
        Log::Error("No Scene " + std::to_string(open));
        return;
    }
    curSceneIndex = open - 1;
    LoadCurScene();
}

// Its own listeners go in any case, since they call back into this object. The shared state is
// reset only while this is still Instance: if a newer controller has already run Awake, the pick
// margin, history keys and close handler are left to it.
void GameControl::OnDestroy() {
    Translation::RemoveListener(languageListener_);
    UnwireParents();
    if (Instance != this) return;
    Instance.Reset();
    PointerRouter::pickMargin = 0;
    HistoryKeys::Clear();
    Runtime::Get().SetCloseHandler(nullptr);
}

void GameControl::WireButtons() {
    // The next scene keeps the picture first (NextSceneCommand).
    Wire(completedButton, [this] { NextSceneCommand(); });
    WireEditingButtons();
    WireHistoryButtons();
    WireLeaving();
    WireCaptureButtons();
    WireParents();
    WireDayNight();
    // sceneDesButton gets nothing from the controller: the scene file opens the panel.
}

void GameControl::LoadCurScene() {
    LoadScene(curSceneIndex, false);
}

// Does not save, so a caller that wants to keep the picture saves first. With six scenes, index 5
// gives 5 + 1 >= 6 and goes to the chooser with the index unchanged; an empty catalogue ends there
// too.
void GameControl::NextScene() {
    // After the last scene the way on is the chooser, where every scene can be picked again.
    if (curSceneIndex + 1 >= static_cast<int>(sceneDataList.size())) {
        Log::Info("No Scene after the last: back to the chooser");
        LeaveToChooser();
        return;
    }
    // Raised before the call, because LoadScene works from the member as well as its argument.
    // Passing false brings back the saved placements.
    ++curSceneIndex;
    LoadScene(curSceneIndex, false);
}

// Empties only the record in memory, not the placed stickers or the save file. GatherSceneData
// calls it before filling the record again, so nothing from an earlier save is carried over.
void GameControl::ClearScenePaintData() {
    curPaintSceneData = PaintSceneData{};
}

}  // namespace app
