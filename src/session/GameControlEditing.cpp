// GameControl: the selection and the editing commands of the painting screen.
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteView.h"
#include "platform/runtime/BackCommand.h"
#include "platform/text/Translation.h"
#include "platform/time/Clock.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "tools/GameTools.h"
#include "ui/AnimatedButton.h"
#include "ui/UiManager.h"

namespace bix {

namespace {

constexpr const char* kRestartTip = N_("重新开始？");
constexpr const char* kLeaveUnsavedTip = N_("还没有保存，就要离开吗？");

float Now() {
    return static_cast<float>(Clock::Main().Time());
}

}  // namespace

void GameControl::WireEditingButtons() {
    Wire(layerUpButton, [this] { LayerCommand(true); });
    Wire(layerDownButton, [this] { LayerCommand(false); });
    Wire(deleatPaintItemButton, [this] { DeletePaintItem(curSelectPaintItem.Get()); });
    Wire(copyButton, [this] { CopyPaintItem(); });
    Wire(moveUpButton, [this] { MoveAllItemButton({0, 0.5f, 0}); });
    Wire(moveDownButton, [this] { MoveAllItemButton({0, -0.5f, 0}); });
    Wire(moveLeftButton, [this] { MoveAllItemButton({-0.5f, 0, 0}); });
    Wire(moveRightButton, [this] { MoveAllItemButton({0.5f, 0, 0}); });
    Wire(restartPaintButton, [this] { RestartCommand(); });
    Wire(backButton, [this] { BackCommand(); });
    // Escape and a phone's back key run the back command while the game panel is shown and no
    // panel over it (a dialog, the picture preview) has taken them; a short note does not.
    if (UiManager::Instance && UiManager::Instance->gamePanel)
        bix::BackCommand::Set(*UiManager::Instance->gamePanel.Get(), [this] { BackCommand(); });
}

void GameControl::SetSelectedPaintItem(PaintItem* paintItem) {
    if (curSelectPaintItem.Get() == paintItem) return;
    if (PaintItem* old = curSelectPaintItem.Get(); old && old->spriteRenderer)
        old->spriteRenderer->SetMaterial(doodleMaterial);
    curSelectPaintItem = paintItem;
    if (paintItem && paintItem->spriteRenderer)
        paintItem->spriteRenderer->SetMaterial(selectedDoodleMaterial);
}

void GameControl::SetClickedPaintItem(PaintItem* paintItem, bool isClicked) {
    if (isClicked) curClickedPaintItem = paintItem;
}

void GameControl::DeletePaintItem(PaintItem* paintItem) {
    if (!paintItem || paintItem->GetNode()->IsDestroying()) return;
    Log::Info("DeletePaintItem: " + paintItem->GetNode()->Name());
    Destroy(paintItem->GetNode());
    if (curSelectPaintItem.Get() == paintItem) curSelectPaintItem.Reset();
}

void GameControl::CopyPaintItem() {
    PaintItem* selected = curSelectPaintItem.Get();
    if (!selected || !selected->paintItemButton) return;
    const float dx = Random::Range(-paintItemOffset.x, paintItemOffset.x);
    const float dy = Random::Range(-paintItemOffset.y, paintItemOffset.y);
    Log::Info("CopyPaintItem: " + selected->GetNode()->Name());
    selected->paintItemButton->SetPaintItem(selected->id, paintItemRoot->Position(), 0,
                                            Vec3(dx, dy, 0));
}

void GameControl::MoveAllItemButton(Vec3 move) {
    for (PaintItem* p : PaintItem::allPaintItems)
        p->GetNode()->SetPosition(p->GetNode()->Position() + move);
    for (PaintItem* p : PaintItem::staticItems)
        p->GetNode()->SetPosition(p->GetNode()->Position() + move);
    paintItemRootOffset = paintItemRootOffset + move;
}

void GameControl::LayerCommand(bool up) {
    if (PaintItem* selected = curSelectPaintItem.Get()) {
        up ? selected->AddOrder() : selected->ReduceOrder();
        Log::Info(std::string(up ? "AddOrder: " : "ReduceOrder: ") + selected->GetNode()->Name() +
                  " " + std::to_string(selected->offsetOrder));
    }
    const float previous = showOrderStartTime;
    const float now = Now();
    showOrderStartTime = now;
    if (previous < now - showOrderTime) StartTask("ShowAllOrder", ShowAllOrder());
    PaintItem::ShowAllOrder();
}

Task GameControl::ShowAllOrder() {
    while (showOrderStartTime >= Now() - showOrderTime) {
        co_await NextFrame();
        for (PaintItem* p : PaintItem::allPaintItems) p->SetOrderTextPosition();
    }
    PaintItem::HideAllOrder();
}

void GameControl::RestartPaint() {
    LoadScene(curSceneIndex, true);
}

void GameControl::RestartCommand() {
    if (PaintItem::allPaintItems.empty()) {
        LoadScene(curSceneIndex, true);
        return;
    }
    UiManager::Instance->ShowChoiceTips(
        kRestartTip, {}, nullptr, false, [this] { LoadScene(curSceneIndex, true); }, nullptr);
}

void GameControl::LeaveToChooser() {
    GameTools::SetObjActive(UiManager::Instance->startPanel.Get(), true);
    GameTools::SetObjActive(UiManager::Instance->gamePanel.Get(), false);
    ClearScenePaintData();
    SetChooseSceneItems();
}

void GameControl::BackCommand() {
    if (hasSave) {
        LeaveToChooser();
        return;
    }
    UiManager::Instance->ShowChoiceTips(
        kLeaveUnsavedTip, {}, nullptr, false, [this] { LeaveToChooser(); }, nullptr);
}

// The next-scene button asks like the back command: unsaved stickers are not lost unasked.
void GameControl::NextSceneCommand() {
    if (hasSave) {
        NextScene();
        return;
    }
    UiManager::Instance->ShowChoiceTips(
        kLeaveUnsavedTip, {}, nullptr, false, [this] { NextScene(); }, nullptr);
}

}  // namespace bix
