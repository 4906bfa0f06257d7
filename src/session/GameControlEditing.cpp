// GameControl: the selection and the editing commands of the painting screen.
#include "catalogue/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteView.h"
#include "platform/runtime/BackCommand.h"
#include "platform/text/Translation.h"
#include "platform/time/Clock.h"
#include "platform/ui/GroupFade.h"
#include "save/GameDataManager.h"
#include "session/DeletePuff.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "session/edits/Edits.h"
#include "sound/StickerSounds.h"
#include "tools/GameTools.h"
#include "ui/AnimatedButton.h"
#include "ui/ParentGate.h"
#include "ui/UiManager.h"

namespace app {

namespace {

constexpr const char* kRestartTip = N_("重新开始？");

float Now() {
    return static_cast<float>(Clock::Main().Time());
}

}  // namespace

void GameControl::WireEditingButtons() {
    Wire(layerUpButton, [this] { LayerCommand(true); });
    Wire(layerDownButton, [this] { LayerCommand(false); });
    Wire(deleatPaintItemButton, [this] { DeletePaintItem(curSelectPaintItem.Get()); });
    Wire(copyButton, [this] { CopyPaintItem(); });
    Wire(biggerButton, [this] {
        TransformCommand([](StickerTransform& t) { t.scale *= kScaleStep; }, "Bigger");
    });
    Wire(smallerButton, [this] {
        TransformCommand([](StickerTransform& t) { t.scale /= kScaleStep; }, "Smaller");
    });
    // A turn the way a clock's hands go.
    Wire(turnButton, [this] {
        TransformCommand([](StickerTransform& t) { t.rotation -= kTurnStep; }, "Turn");
    });
    // Mirrored as the child sees it: a turned sticker turns the other way too.
    Wire(mirrorButton, [this] {
        TransformCommand(
            [](StickerTransform& t) {
                t.flipX = !t.flipX;
                t.rotation = -t.rotation;
            },
            "Mirror");
    });
    Wire(moveUpButton, [this] { MoveAllItemButton({0, 0.5f, 0}); });
    Wire(moveDownButton, [this] { MoveAllItemButton({0, -0.5f, 0}); });
    Wire(moveLeftButton, [this] { MoveAllItemButton({-0.5f, 0, 0}); });
    Wire(moveRightButton, [this] { MoveAllItemButton({0.5f, 0, 0}); });
    Wire(restartPaintButton, [this] { RestartCommand(); });
    Wire(backButton, [this] { BackCommand(); });
    // Escape and a phone's back key run the back command while the game panel is shown and no
    // panel over it (a dialog, the picture preview) has taken them; a short note does not.
    if (UiManager::Instance && UiManager::Instance->gamePanel)
        app::BackCommand::Set(*UiManager::Instance->gamePanel.Get(), [this] { BackCommand(); });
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
    PlayDeleteSound();
    // Beside the sticker root, not in it: the puff is no sticker.
    if (paintItemRoot) DeletePuff::At(paintItemRoot->Parent(), paintItem->GetNode()->Position());
    if (const int index = StickerIndex(paintItem); index >= 0) {
        DoEdit(DeleteEdit(index));
        return;
    }
    // Not registered yet (made this very frame): nothing to undo it to.
    Destroy(paintItem->GetNode());
    if (curSelectPaintItem.Get() == paintItem) curSelectPaintItem.Reset();
}

void GameControl::CopyPaintItem() {
    PaintItem* selected = curSelectPaintItem.Get();
    if (!selected || !selected->paintItemButton) return;
    const float dx = Random::Range(-paintItemOffset.x, paintItemOffset.x);
    const float dy = Random::Range(-paintItemOffset.y, paintItemOffset.y);
    Log::Info("CopyPaintItem: " + selected->GetNode()->Name());
    PaintItemPositionData copy{.buttonId = selected->paintItemButton->buttonId,
                               .spriteId = selected->id,
                               .itemPosition = paintItemRoot->Position() + Vec3(dx, dy, 0),
                               .order = 0};
    selected->Transform().WriteTo(copy);
    DoEdit(CopyEdit(copy));
}

// The draw orders are taken again from the new heights: a sticker placed after the move, or
// the same picture reloaded, is sorted by the same rule as the stickers already there.
void GameControl::MoveAllItemButton(Vec3 move) {
    PicturePlace before = CurrentPicturePlace(*this);
    MovePicture(move);
    RecordEdit(MoveAllEdit(move, std::move(before), CurrentPicturePlace(*this)));
}

void GameControl::MovePicture(Vec3 move) {
    for (auto* list : {&PaintItem::allPaintItems, &PaintItem::staticItems})
        for (PaintItem* p : *list) p->GetNode()->SetPosition(p->GetNode()->Position() + move);
    paintItemRootOffset = paintItemRootOffset + move;
    // The picture moves under the controls, a sticker never does: it stops at the edge.
    BringStickersInside();
    for (auto* list : {&PaintItem::allPaintItems, &PaintItem::staticItems})
        for (PaintItem* p : *list) p->SetOrder();
}

// The buttons' steps: five presses from the catalogue size reach about three times it.
void GameControl::TransformCommand(const std::function<void(StickerTransform&)>& change,
                                   const char* name) {
    PaintItem* selected = curSelectPaintItem.Get();
    if (!selected || selected->isClicked) return;
    StickerTransform t = selected->Transform();
    change(t);
    t = t.Normalised();
    Log::Info(std::string(name) + ": " + selected->GetNode()->Name());
    if (t == selected->Transform()) return;
    const int index = StickerIndex(selected);
    const StickerPose from = StickerPoseOf(*selected);
    if (index < 0) {
        selected->SetTransform(t);
        return;
    }
    DoEdit(TransformEdit(index, from, {from.place, t}));
    if (transformSound) transformSound->Play(selected->GetNode()->Position());
    CheckSceneComplete();
}

void GameControl::LayerCommand(bool up) {
    if (PaintItem* selected = curSelectPaintItem.Get()) {
        if (const int index = StickerIndex(selected); index >= 0)
            DoEdit(LayerEdit(index, up));
        else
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

// The labels stand for a second after the last layer press, then fade out.
Task GameControl::ShowAllOrder() {
    GroupFade* fade = orderTextRoot ? orderTextRoot->GetComponent<GroupFade>() : nullptr;
    if (orderTextRoot && !fade) fade = orderTextRoot->AddComponent<GroupFade>();
    while (showOrderStartTime >= Now() - showOrderTime) {
        const float shown = Now() - showOrderStartTime;
        if (fade)
            fade->SetAlpha(shown < showOrderSteadyTime
                               ? 1.0f
                               : 1.0f - (shown - showOrderSteadyTime) /
                                            (showOrderTime - showOrderSteadyTime));
        co_await NextFrame();
        for (PaintItem* p : PaintItem::allPaintItems) p->SetOrderTextPosition();
    }
    PaintItem::HideAllOrder();
    if (fade) fade->SetAlpha(1);
}

void GameControl::RestartPaint() {
    LoadScene(curSceneIndex, true);
}

void GameControl::RestartCommand() {
    if (PaintItem::allPaintItems.empty()) {
        RestartPicture();
        return;
    }
    UiManager::Instance->ShowChoiceTips(
        kRestartTip, {}, nullptr, false, [this] { RestartPicture(); }, nullptr);
}

void GameControl::RestartPicture() {
    auto stored = GameDataManager::paintSceneDataList.find(curSceneIndex);
    const Vec3 offset =
        stored == GameDataManager::paintSceneDataList.end() ? Vec3() : stored->second.offset;
    DoEdit(RestartEdit(*this, PlaceAfterRestart(offset)));
}

PicturePlace GameControl::PlaceAfterRestart(Vec3 offset) const {
    PicturePlace after = CurrentPicturePlace(*this);
    for (Vec3& at : after.decorations) at = at - paintItemRootOffset + offset;
    after.offset = offset;
    return after;
}

void GameControl::LeaveToChooser() {
    if (goalHint) goalHint->Stop();
    GameTools::SetObjActive(UiManager::Instance->startPanel.Get(), true);
    GameTools::SetObjActive(UiManager::Instance->gamePanel.Get(), false);
    ClearScenePaintData();
    SetChooseSceneItems();
}

void GameControl::BackCommand() {
    // In small-child mode leaving the scene is the adult's to do.
    if (game_settings::SmallChildMode()) {
        ParentGate::Ask([self = Handle<GameControl>(this)] {
            if (self)
                self->LeaveScene([self] {
                    if (self) self->LeaveToChooser();
                });
        });
        return;
    }
    LeaveScene([this] { LeaveToChooser(); });
}

void GameControl::NextSceneCommand() {
    LeaveScene([this] { NextScene(); });
}

}  // namespace app
