#include "session/PaintItem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/PolygonHitShape.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "session/AnimalHop.h"
#include "session/DrawOrder.h"
#include "session/GameControl.h"
#include "session/PaintItemButton.h"
#include "session/edits/Edits.h"
#include "sound/PlaySound.h"
#include "sound/StickerSounds.h"
#include "tools/GameTools.h"
#include "ui/motion/DecorativeMotion.h"

namespace app {

namespace {

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

double Now() {
    return Clock::Main().Time();
}

}  // namespace

void PaintItem::Awake() {
    GameControl* gc = GameControl::Instance.Get();
    if (!orderText && orderTextTemplate && gc) {
        Node* label = Instantiate(orderTextTemplate, gc->orderTextRoot.Get());
        orderTextObj = label;
        if (label) orderText = label->GetComponentInChildren<RichTextLabel>(true);
    }
    clickSound = GetComponent<PlaySound>();
    spriteRenderer = GetComponent<SpriteView>();
    clickAnim = PunchScale(GetNode(), {0.2f, -0.2f, 0}, 0.3f, 1, 1);
    clickAnim->SetAutoKill(false);
    clickAnim->Pause();
}

void PaintItem::Start() {
    if (!isStatic) {
        auto* shape = GetComponent<PolygonHitShape>();
        if (!shape) shape = node().AddComponent<PolygonHitShape>();
        shape->picksBeside = true;
        collider = shape;
    }
    Register(static_cast<int>(allPaintItems.size()));
    keepAutoOrder_ ? ApplyOrder() : SetOrder();
    if (isAnimal) StartTask("DoAnimalAction", DoAnimalAction());
    if (GameControl::Instance) GameControl::Instance->CheckSceneComplete();
}

void PaintItem::Register(int index) {
    if (registered_) return;
    registered_ = true;
    if (isStatic) {
        staticItems.push_back(this);
    } else {
        const auto at =
            static_cast<size_t>(std::clamp(index, 0, static_cast<int>(allPaintItems.size())));
        allPaintItems.insert(allPaintItems.begin() + static_cast<std::ptrdiff_t>(at), this);
    }
    if (!IsBlank(itemTag)) tagItemDic[itemTag].push_back(this);
}

void PaintItem::Unregister() {
    Erase(isStatic ? staticItems : allPaintItems, this);
    auto it = tagItemDic.find(itemTag);
    if (it != tagItemDic.end()) Erase(it->second, this);
}

void PaintItem::SetOrder() {
    autoOrder = AutoOrderFor(RestY());
    ApplyOrder();
}

void PaintItem::KeepAutoOrder(int keptAutoOrder) {
    autoOrder = keptAutoOrder;
    keepAutoOrder_ = true;
    ApplyOrder();
}

void PaintItem::ApplyOrder() {
    if (spriteRenderer) spriteRenderer->SetDrawOrder(order());
    if (orderText) orderText->SetText(std::to_string(offsetOrder));
}

void PaintItem::AddOrder() {
    ++offsetOrder;
    SetOrder();
}

void PaintItem::ReduceOrder() {
    --offsetOrder;
    SetOrder();
}

void PaintItem::ShowOrder() {
    GameTools::SetObjActive(orderTextObj.Get(), true);
}

void PaintItem::HideOrder() {
    GameTools::SetObjActive(orderTextObj.Get(), false);
}

void PaintItem::SetOrderTextPosition() {
    GameControl* gc = GameControl::Instance.Get();
    if (!orderTextObj || !gc) return;
    Canvas* canvas = gc->canvasRoot.Get();
    const int mode = canvas ? static_cast<int>(canvas->GetRenderMode()) : 0;
    const float scale = canvas ? canvas->GetNode()->LocalScale().x : 1.0f;
    // The badge sits on the sticker's upper right corner, beside the picture, not over it.
    Vec3 corner = node().Position();
    if (spriteRenderer && spriteRenderer->sprite) {
        const Rect b = spriteRenderer->sprite.LocalBounds();
        const Vec3 s = node().LocalScale();
        corner = corner + Vec3((b.x + b.w) * s.x, (b.y + b.h) * s.y, 0);
    }
    orderTextObj->SetPosition(GameTools::WorldToScreen(corner, Camera::Main(), mode, scale));
}

void PaintItem::ShowAllOrder() {
    for (PaintItem* p : allPaintItems) {
        p->ShowOrder();
        p->SetOrderTextPosition();
    }
    isShowOrdering = true;
}

void PaintItem::HideAllOrder() {
    if (!isShowOrdering) return;
    for (PaintItem* p : allPaintItems) p->HideOrder();
    isShowOrdering = false;
}

void PaintItem::SavePosition() {
    GameControl* gc = GameControl::Instance.Get();
    paintItemPositionData.buttonId = paintItemButton ? paintItemButton->buttonId : std::string();
    paintItemPositionData.spriteId = id;
    paintItemPositionData.itemPosition = node().Position();
    paintItemPositionData.itemPosition.y = RestY();
    paintItemPositionData.order = offsetOrder;
    if (gc) gc->curPaintSceneData.paintItemsData.push_back(paintItemPositionData);
}

void PaintItem::OnPressBegin(const PointerEvent& e) {
    if (GameTools::IsPointerOverUI("Default")) return;
    GameControl* gc = GameControl::Instance.Get();
    isClicked = true;
    gc->curPaintItem.Reset();
    gc->SetSelectedPaintItem(this);
    gc->SetClickedPaintItem(this, true);
    const Vec3 here = node().Position();
    pressedAt_ = here;
    pressedAutoOrder_ = autoOrder;
    offset = here - Vec3(e.worldPosition.x, e.worldPosition.y, here.z);
    clickAnim->Restart();
    if (!(isAnimal && PlayAnimalCall(id)) && clickSound) clickSound->Play(here);
    gc->SetControlsGiveWay(true);
    gc->CheckSceneComplete();
}

void PaintItem::OnPressHeld(const PointerEvent& e) {
    if (!isClicked) return;
    GameControl* gc = GameControl::Instance.Get();
    const Vec3 p = GameTools::ScreenToWorld(Vec3(e.screenPosition.x, e.screenPosition.y, 0),
                                            Camera::Main(), 1);
    temp.x = p.x + offset.x;
    temp.y = p.y + offset.y;
    // The depth follows the height one step behind, so a dragged sticker sorts like its row.
    temp.z = node().Position().y;
    temp = gc->KeepInPicture(temp);
    // A sticker under a finger is a change already: leaving now keeps it where the finger is.
    if (temp.x != node().Position().x || temp.y != node().Position().y) gc->MarkUnsaved();
    node().SetPosition(temp);
    SetOrder();
    gc->CheckSceneComplete();
}

void PaintItem::OnPressEnd(const PointerEvent&) {
    if (!isClicked) return;
    GameControl* gc = GameControl::Instance.Get();
    isClicked = false;
    gc->SetControlsGiveWay(false);
    gc->SetClickedPaintItem(this, false);
    gc->MarkUnsaved();
    const Vec3 at = node().Position();
    if (at.x != pressedAt_.x || at.y != pressedAt_.y)
        gc->RecordEdit(
            DragEdit(StickerIndex(this), {pressedAt_, pressedAutoOrder_}, {at, autoOrder}));
    Log::Info("PaintItem moved: " + node().Name() + " (" + std::to_string(at.x) + ", " +
              std::to_string(at.y) + ")");
    gc->CheckSceneComplete();
}

void PaintItem::OnDestroy() {
    Unregister();
    if (orderTextObj) Destroy(orderTextObj.Get());
    if (!GameControl::Instance) return;
    if (isClicked) GameControl::Instance->SetControlsGiveWay(false);
    GameControl::Instance->CheckSceneComplete();
}

// Hops after a random wait each time; turns round at a steady pace of its own.
Task PaintItem::DoAnimalAction() {
    float jumpTime = Random::Range(3.0f, 7.0f);
    StartTask("DoAnimalTurn", DoAnimalTurn(Random::Range(2.0f, 5.0f)));
    for (;;) {
        co_await DecorativeMotion::Wait(jumpTime);
        jumpTime = Random::Range(3.0f, 7.0f);
        StopTask("DoJumpAnim");
        Land();
        StartTask("DoJumpAnim", DoJumpAnim());
    }
}

Task PaintItem::DoAnimalTurn(float turnTime) {
    for (;;) {
        co_await DecorativeMotion::Wait(turnTime);
        if (spriteRenderer) spriteRenderer->SetFlipX(!spriteRenderer->FlipX());
    }
}

float PaintItem::RestY() const {
    const float y = node().Position().y;
    return hopping_ ? hopRestY_ + (y - hopY_) : y;
}

void PaintItem::SetHopLift(float lift) {
    Vec3 at = node().Position();
    if (!hopping_) {
        hopping_ = true;
        hopRestY_ = at.y;
    } else {
        hopRestY_ += at.y - hopY_;
    }
    at.y = hopRestY_ + lift;
    node().SetPosition(at);
    hopY_ = at.y;
}

void PaintItem::Land() {
    if (!hopping_) return;
    Vec3 at = node().Position();
    at.y = RestY();
    hopping_ = false;
    node().SetPosition(at);
}

// The height is a function of the time into the jump, not a sum of steps per frame, so uneven
// frames cannot make an animal creep up or down; the last frame puts it back where it began.
Task PaintItem::DoJumpAnim() {
    const double start = Now();
    co_await NextFrame();
    for (;;) {
        GameControl* gc = GameControl::Instance.Get();
        if (!gc) {
            Land();
            co_return;
        }
        const AnimalHop hop{gc->animalMoveCave, gc->animalMoveCaveMultiply, gc->animalMoveTime, 3};
        const double elapsed = Now() - start;
        if (hop.Over(elapsed)) {
            Land();
            co_return;
        }
        const Rect& area = gc->pictureArea;
        SetHopLift(LiftInsideBorder(RestY(), hop.Lift(elapsed), area.y, area.y + area.h));
        co_await NextFrame();
    }
}

RUNTIME_COMPONENT(PaintItem) {
    t.Field("isStatic", &PaintItem::isStatic);
    t.Field("offsetOrder", &PaintItem::offsetOrder);
    t.Field("orderTextTemplate", &PaintItem::orderTextTemplate);
    t.Field("id", &PaintItem::id);
    t.Field("itemTag", &PaintItem::itemTag);
    t.Field("isAnimal", &PaintItem::isAnimal);
}

}  // namespace app
