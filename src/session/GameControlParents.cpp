// GameControl and the parents' corner: the corner's button on the chooser, the settings it
// changes that the controller applies at once (small-child mode, the idle save interval), and
// the chooser shown again after progress was cleared or restored.
#include "catalogue/GameSettings.h"
#include "platform/core/Settings.h"
#include "platform/scene/Node.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "ui/ParentsCorner.h"
#include "ui/UiManager.h"

namespace app {

void GameControl::WireParents() {
    if (UiManager* ui = UiManager::Instance.Get(); ui && ui->startPanel)
        ParentsCorner::AddButton(*ui->startPanel.Get());
    settingsListener_ = Settings::OnChange([this](const std::string& key) {
        if (key == game_settings::kSmallChildMode) ApplySmallChildMode();
        if (key == game_settings::kAutosaveIdleSeconds)
            autoSaveIdleTime =
                static_cast<float>(Settings::GetInt(key, static_cast<int>(autoSaveIdleTime)));
    });
    GameDataManager::onProgressReplaced = [this] { SetChooseSceneItems(); };
    ApplySmallChildMode();
}

void GameControl::UnwireParents() {
    Settings::RemoveListener(settingsListener_);
    GameDataManager::onProgressReplaced = nullptr;
}

void GameControl::ApplySmallChildMode() {
    const bool small = game_settings::SmallChildMode();
    // The sticker strip, delete, undo, the camera and Back stay; Back then asks the gate.
    for (const Handle<AnimatedButton>& command :
         {layerUpButton, layerDownButton, restartPaintButton, screenShotButton_1, completedButton,
          saveSceneDataButton, copyButton, moveUpButton, moveDownButton, moveLeftButton,
          moveRightButton, redoButton})
        if (command) command->GetNode()->SetActive(!small);
    // The card's button comes back with the next scene built, which knows whether it has one.
    if (small && sceneDesButton) sceneDesButton->GetNode()->SetActive(false);
    if (IsInScene()) UpdatePictureArea();
}

}  // namespace app
