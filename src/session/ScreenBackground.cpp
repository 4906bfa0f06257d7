/*
 * Scales the background to cover the camera's view, and decides what a press landing on it means.
 * A finger near a sticker that has one finger on it is handed to that sticker; the others are kept
 * in holds_. The second kept finger starts a pan, which moves the picture by the shift of the
 * point midway between the two. The pan becomes one edit when fewer than two fingers remain, built
 * from the place saved at its start.
 */
#include "session/ScreenBackground.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/edits/Edits.h"
#include "tools/GameTools.h"

namespace app {

namespace {

// The least scale at which [at + scale * from, at + scale * to] reaches over [low, high].
float ScaleToReach(float at, float from, float to, float low, float high) {
    // An edge that does not lie on its own side of the anchor asks for nothing, which also rules
    // out a division by zero. With at 0, from -5, to 5 and a view of -8 to 6, the answer is the
    // larger of 1.6 and 1.2.
    float s = 0;
    if (from < 0) s = std::max(s, (low - at) / from);
    if (to > 0) s = std::max(s, (high - at) / to);
    return s;
}

}  // namespace

void ScreenBackground::Update() {
    const SpriteView* view = GetComponent<SpriteView>();
    const Camera* camera = Camera::Main();
    if (!view || !view->sprite || !camera) return;
    const Rect b = view->sprite.LocalBounds();
    const Rect v = camera->WorldView();
    const Vec3 at = node().Position();
    const float scale = std::max({1.0f, ScaleToReach(at.x, b.x, b.x + b.w, v.x, v.x + v.w),
                                  ScaleToReach(at.y, b.y, b.y + b.h, v.y, v.y + v.h)});
    if (node().LocalScale().x != scale) node().SetLocalScale({scale, scale, 1});
}

void ScreenBackground::OnPressBegin(const PointerEvent& e) {
    if (GameTools::PressBeganOverUI(e, "Default")) return;
    GameControl* gc = GameControl::Instance.Get();
    // The nearest sticker held by one finger that this one lands within reach of.
    PaintItem* joined = nullptr;
    // A sticker already under two fingers is passed over, and on equal distance the earlier one in
    // the registry wins.
    for (PaintItem* p : PaintItem::allPaintItems)
        if (p->PressCount() == 1 && p->WithinReach(e.worldPosition) &&
            (!joined || p->DistanceTo(e.worldPosition) < joined->DistanceTo(e.worldPosition)))
            joined = p;
    if (joined) {
        // This finger never enters holds_, so it cannot start or steer a pan.
        PointerRouter::BeginPress(joined->GetNode(), e);
        return;
    }
    if (gc) {
        gc->SetSelectedPaintItem(nullptr);
        // The fresh sticker of the last button press stays: only presses on source buttons
        // one after another flip through its variants.
        gc->curPaintItem.Reset();
    }
    PaintItem::HideAllOrder();
    holds_.push_back({e.pointerId, e.worldPosition});
    // The place before the pan is taken while nothing has moved yet, since undo returns to it.
    if (holds_.size() == 2 && gc) {
        panning_ = true;
        panFrom_ = Middle();
        panned_ = {};
        panBefore_ = CurrentPicturePlace(*gc);
    }
}

// Needs two holds: it is called with exactly two or while panning_ is set, and panning_ is cleared
// once fewer remain.
Vec2 ScreenBackground::Middle() const {
    return (holds_[0].world + holds_[1].world) * 0.5f;
}

void ScreenBackground::OnPressHeld(const PointerEvent& e) {
    for (Hold& h : holds_)
        if (h.pointer == e.pointerId) h.world = e.worldPosition;
    GameControl* gc = GameControl::Instance.Get();
    if (!panning_ || !gc) return;
    const Vec2 middle = Middle();
    const Vec3 move(middle.x - panFrom_.x, middle.y - panFrom_.y, 0);
    if (move.x == 0 && move.y == 0) return;
    // The next step is measured from here, so one finger moving by 2 shifts the picture by 1.
    panFrom_ = middle;
    panned_ = panned_ + move;
    gc->MovePicture(move);
}

void ScreenBackground::OnPressEnd(const PointerEvent& e) {
    std::erase_if(holds_, [&](const Hold& h) { return h.pointer == e.pointerId; });
    if (panning_ && holds_.size() < 2) EndPan();
}

void ScreenBackground::EndPan() {
    panning_ = false;
    GameControl* gc = GameControl::Instance.Get();
    // A pan whose steps add up to zero leaves no entry.
    if (!gc || (panned_.x == 0 && panned_.y == 0)) return;
    gc->RecordEdit(MoveAllEdit(panned_, std::move(panBefore_), CurrentPicturePlace(*gc)));
    gc->CheckSceneComplete();
}

RUNTIME_COMPONENT(ScreenBackground) {}

}  // namespace app
