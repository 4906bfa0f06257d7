// GameControl: the picture area that stickers stay in, and the controls giving way to a drag.
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/GroupFade.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PictureArea.h"
#include "ui/UiManager.h"

namespace app {

// Without an interface manager the panel is looked up by its path, and with no active scene the
// result is null, which callers must check.
Node* GameControl::GamePanel() const {
    if (UiManager::Instance && UiManager::Instance->gamePanel)
        return UiManager::Instance->gamePanel.Get();
    return Scene::Active() ? Scene::Active()->Find("Canvas/GamePanel") : nullptr;
}

void GameControl::UpdatePictureArea() {
    Node* panel = GamePanel();
    const Camera* camera = Camera::Main();
    if (!panel || !camera) return;
    // Noted before the result is judged, so a window that leaves no clear room is not measured
    // again every frame; Update waits for the next change of size.
    measuredWidth_ = Runtime::Get().ScreenWidth();
    measuredHeight_ = Runtime::Get().ScreenHeight();
    const Rect clear = MeasurePictureArea(*panel, *camera);
    // An empty measurement keeps the last good pictureArea, and the stickers stay where they are.
    if (clear.w <= 0 || clear.h <= 0) return;
    pictureArea = Inset(clear, pictureInset);
    BringStickersInside();
}

Vec3 GameControl::KeepInPicture(Vec3 p) const {
    return KeepInside(pictureArea, p);
}

void GameControl::BringStickersInside() {
    for (PaintItem* p : PaintItem::allPaintItems) {
        const Vec3 at = p->GetNode()->Position();
        const Vec3 inside = KeepInPicture(at);
        // A sticker already inside is skipped, so it also keeps the order it has.
        if (inside == at) continue;
        p->GetNode()->SetPosition(inside);
        // The automatic order comes from the height, so a sticker that was moved has to be sorted
        // again.
        p->SetOrder();
    }
}

void GameControl::SetControlsGiveWay(bool giveWay) {
    Node* panel = GamePanel();
    if (!panel) return;
    auto* fade = panel->GetComponent<GroupFade>();
    if (!fade) fade = panel->AddComponent<GroupFade>();
    fade->SetAlpha(giveWay ? 0.5f : 1.0f);
    fade->SetInteractable(!giveWay);
    // With raycasts let through, the faded controls do not catch the finger that drags a sticker
    // across them.
    fade->SetBlocksRaycasts(!giveWay);
}

// A window that changes shape moves the controls; the picture area follows on the next frame.
void GameControl::Update() {
    Node* panel = GamePanel();
    if (!panel || !panel->ActiveInHierarchy()) return;
    if (Runtime::Get().ScreenWidth() != measuredWidth_ ||
        Runtime::Get().ScreenHeight() != measuredHeight_)
        UpdatePictureArea();
}

}  // namespace app
