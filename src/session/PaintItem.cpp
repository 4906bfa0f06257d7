/*
 * Runs a sticker on the picture from its entry into the shared lists at Start to its removal from
 * them in OnDestroy. A press goes from OnPressBegin through OnPressHeld to MoveTo or Pinch, and
 * OnPressEnd compares the result with the state noted at the press and records at most one edit.
 * Hops and tap motions displace the node itself, so RestPosition works out where the sticker would
 * stand without them, and sorting and saving use that place. Any task that displaces the node must
 * therefore end with Land or Settle, or be followed by it when stopped.
 */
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
#include "session/AliveMotion.h"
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

// An empty string counts as blank too. The unsigned char matters: isspace is undefined for
// negative values, which bytes above 127 can be in a plain char.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    // An item that is not in the list changes nothing, so a sticker destroyed before it was
    // registered can still go through Unregister.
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

// The punch swings about the size the sticker has now, so it is made again for each press.
void PaintItem::Punch() {
    if (clickAnim) clickAnim->Kill();
    const float s = transform_.scale;
    // The killed punch may have stopped in mid-swing, so the size is put back before the new one
    // starts from it. At scale 2 the swing is 0.4 in width and -0.4 in height.
    node().SetLocalScale({s, s, 1});
    clickAnim = PunchScale(GetNode(), {0.2f * s, -0.2f * s, 0}, 0.3f, 1, 1);
    clickAnim->SetAutoKill(false);
}

void PaintItem::SetTransform(const StickerTransform& t) {
    transform_ = t.Normalised();
    // A punch still running would write its own scale over the one set below.
    if (clickAnim) clickAnim->Kill();
    node().SetLocalScale({transform_.scale, transform_.scale, 1});
    node().SetLocalRotation(transform_.rotation);
    ApplyFlip();
}

void PaintItem::ApplyFlip() {
    // The flip of the transform and the turn of an animal cancel out: with both true the picture
    // shows unflipped. The turn stays out of transform_, so it is neither saved nor recorded as an
    // edit.
    if (spriteRenderer) spriteRenderer->SetFlipX(transform_.flipX != turned_);
}

float PaintItem::DistanceTo(Vec2 world) const {
    if (const PolygonHitShape* shape = collider.Get()) return shape->DistanceTo(world);
    return Vec2::Distance(world, node().Position().xy());
}

// The reach is the longer side of the sprite times the scale: a 2 by 1 sprite at scale 1.5 is
// reached from up to 3 units away. Without a sprite the side counts as 1.
bool PaintItem::WithinReach(Vec2 world) const {
    float size = 1;
    if (spriteRenderer && spriteRenderer->sprite) {
        const Rect b = spriteRenderer->sprite.LocalBounds();
        size = std::max(b.w, b.h);
    }
    return DistanceTo(world) <= size * transform_.scale;
}

PaintItem::Hold* PaintItem::HoldOf(int pointer) {
    for (Hold& h : holds_)
        if (h.pointer == pointer) return &h;
    return nullptr;
}

void PaintItem::Start() {
    if (!isStatic) {
        auto* shape = GetComponent<PolygonHitShape>();
        if (!shape) shape = node().AddComponent<PolygonHitShape>();
        shape->picksBeside = true;
        collider = shape;
    }
    Register(static_cast<int>(allPaintItems.size()));
    // An order given through KeepAutoOrder before Start is shown as it is; otherwise it is worked
    // out from the height.
    keepAutoOrder_ ? ApplyOrder() : SetOrder();
    if (isAnimal) StartTask("DoAnimalAction", DoAnimalAction());
    if (GameControl::Instance) GameControl::Instance->CheckSceneComplete();
}

// The first call decides: a sticker registered at a chosen index before Start keeps that place,
// and the call in Start does nothing. An index out of range is clamped, so 9 in a list of 3
// appends at 3.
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

// Looks in the lists that isStatic and itemTag name now, so neither may change once the sticker is
// registered, or its pointer stays behind in the old list.
void PaintItem::Unregister() {
    Erase(isStatic ? staticItems : allPaintItems, this);
    auto it = tagItemDic.find(itemTag);
    if (it != tagItemDic.end()) Erase(it->second, this);
}

void PaintItem::SetOrder() {
    // Taken from the resting height, so a hop does not change which stickers this one is drawn in
    // front of.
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
    // The label shows offsetOrder alone, not the order handed to the renderer.
    if (orderText) orderText->SetText(std::to_string(offsetOrder));
}

void PaintItem::AddOrder() {
    ++offsetOrder;
    // This works out autoOrder afresh as well, so an order kept by KeepAutoOrder gives way here.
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
        // Bounds are relative to the node and unscaled: with x -1, y -0.5, width 2 and height 1 at
        // scale 2, the corner lies 2 to the right of the node and 1 above it.
        corner = corner + Vec3((b.x + b.w) * s.x, (b.y + b.h) * s.y, 0);
    }
    orderTextObj->SetPosition(GameTools::WorldToScreen(corner, Camera::Main(), mode, scale));
}

// The labels' folder is shown only with them, so that the interface's walks pass over a
// picture's hidden labels at one node.
void PaintItem::ShowAllOrder() {
    for (PaintItem* p : allPaintItems) {
        p->ShowOrder();
        p->SetOrderTextPosition();
    }
    if (GameControl* gc = GameControl::Instance.Get())
        GameTools::SetObjActive(gc->orderTextRoot.Get(), true);
    isShowOrdering = true;
}

void PaintItem::HideAllOrder() {
    if (!isShowOrdering) return;
    for (PaintItem* p : allPaintItems) p->HideOrder();
    if (GameControl* gc = GameControl::Instance.Get())
        GameTools::SetObjActive(gc->orderTextRoot.Get(), false);
    isShowOrdering = false;
}

void PaintItem::SavePosition() {
    GameControl* gc = GameControl::Instance.Get();
    paintItemPositionData.buttonId = paintItemButton ? paintItemButton->buttonId : std::string();
    paintItemPositionData.spriteId = id;
    // A save in mid-hop writes the standing place: a sticker resting at y 2 and lifted to 2.5 is
    // saved at 2.
    paintItemPositionData.itemPosition = RestPosition();
    paintItemPositionData.order = offsetOrder;
    transform_.WriteTo(paintItemPositionData);
    // Each call appends and nothing is cleared here, so the list must be emptied before the
    // stickers are saved again, or they appear twice.
    if (gc) gc->curPaintSceneData.paintItemsData.push_back(paintItemPositionData);
}

void PaintItem::OnPressBegin(const PointerEvent& e) {
    if (GameTools::PressBeganOverUI(e, "Default")) return;
    // A third finger, or a second press from a pointer already holding the sticker, is ignored.
    if (holds_.size() >= 2 || HoldOf(e.pointerId)) return;
    holds_.push_back({e.pointerId, e.worldPosition});
    GameControl* gc = GameControl::Instance.Get();
    // The second finger leaves the pressed state alone, so a drag that becomes a pinch is still
    // one edit, counted from the first press.
    if (holds_.size() == 2) {
        BeginPinch();
        return;
    }
    isClicked = true;
    gc->curPaintItem.Reset();
    gc->SetSelectedPaintItem(this);
    gc->SetClickedPaintItem(this, true);
    // The task is stopped before Settle, or it would displace the sticker again on its next frame.
    // Both come before the place is read, so that the edit does not start from a displaced one.
    StopTask("DoAliveMotion");
    Settle();
    const Vec3 here = node().Position();
    pressedAt_ = here;
    pressedAutoOrder_ = autoOrder;
    pressedTransform_ = transform_;
    // Keeps the sticker from jumping to the finger: at (3, 2) and pressed at (2.5, 1.5) it stays
    // (0.5, 0.5) away throughout the drag.
    offset = here - Vec3(e.worldPosition.x, e.worldPosition.y, here.z);
    Punch();
    if (!(isAnimal && PlayAnimalCall(id)) && clickSound) clickSound->Play(here);
    gc->SetControlsGiveWay(true);
    gc->CheckSceneComplete();
}

void PaintItem::BeginPinch() {
    // The punch would pull the size back to where the press began.
    if (clickAnim) clickAnim->Kill();
    // Brings back the steady size, since the punch may have been killed in mid-swing.
    SetTransform(transform_);
    pinchFrom_ = {holds_[0].world, holds_[1].world};
    pinchPosition_ = node().Position();
    pinchTransform_ = transform_;
}

// Scaled and turned about the fingers' middle, so the picture stays under both fingers.
void PaintItem::Pinch() {
    const PairChange c = ChangeBetween(pinchFrom_, {holds_[0].world, holds_[1].world});
    // Each step starts from the state at the beginning of the pinch, not from the last frame, so
    // rounding does not add up and a scale held at its limit comes back as the fingers do.
    StickerTransform t = pinchTransform_;
    t.scale = std::clamp(pinchTransform_.scale * c.scale, StickerTransform::kMinScale,
                         StickerTransform::kMaxScale);
    t.rotation = pinchTransform_.rotation + c.turn;
    const Vec2 middle = pinchFrom_.Middle();
    // The ratio uses the clamped scale, so the place follows the size the sticker really gets, not
    // fingers spread beyond the limit.
    const Vec2 at =
        TurnAbout(pinchPosition_.xy(), middle, c.turn, t.scale / pinchTransform_.scale) + c.move;
    SetTransform(t);
    MoveTo(Vec3(at.x, at.y, node().Position().y));
}

void PaintItem::MoveTo(Vec3 p) {
    GameControl* gc = GameControl::Instance.Get();
    // Clamped before the comparison, so a finger pulling on past the border marks no change once
    // the sticker rests against it.
    p = gc->KeepInPicture(p);
    // A sticker under a finger is a change already: leaving now keeps it where the finger is.
    if (p.x != node().Position().x || p.y != node().Position().y) gc->MarkUnsaved();
    node().SetPosition(p);
    SetOrder();
    gc->CheckSceneComplete();
}

void PaintItem::OnPressHeld(const PointerEvent& e) {
    Hold* hold = HoldOf(e.pointerId);
    if (!isClicked || !hold) return;
    const Vec3 p = GameTools::ScreenToWorld(Vec3(e.screenPosition.x, e.screenPosition.y, 0),
                                            Camera::Main(), 1);
    // Updated during a one-finger drag too, because BeginPinch and the finger left after a pinch
    // both start from this point.
    hold->world = p.xy();
    if (holds_.size() == 2) {
        Pinch();
        return;
    }
    temp.x = p.x + offset.x;
    temp.y = p.y + offset.y;
    // The depth follows the height one step behind, so a dragged sticker sorts like its row.
    temp.z = node().Position().y;
    MoveTo(temp);
}

void PaintItem::OnPressEnd(const PointerEvent& e) {
    Hold* hold = HoldOf(e.pointerId);
    if (!isClicked || !hold) return;
    // From here on hold must not be used: it points into holds_, which this changes.
    std::erase_if(holds_, [&](const Hold& h) { return h.pointer == e.pointerId; });
    if (!holds_.empty()) {
        // The finger left on it drags on from where the sticker is now, without a jump.
        const Vec3 here = node().Position();
        offset = here - Vec3(holds_[0].world.x, holds_[0].world.y, here.z);
        return;
    }
    GameControl* gc = GameControl::Instance.Get();
    isClicked = false;
    // Several stickers can be held at once, so the controls come back only when the last is let
    // go.
    const bool othersHeld = std::any_of(allPaintItems.begin(), allPaintItems.end(),
                                        [](const PaintItem* p) { return p->isClicked; });
    if (!othersHeld) gc->SetControlsGiveWay(false);
    gc->SetClickedPaintItem(this, false);
    gc->MarkUnsaved();
    const Vec3 at = node().Position();
    // The transform is compared first because a pinch usually moves the sticker as well, and
    // TransformEdit carries both the place and the transform. A press that changed neither is a
    // tap, which starts the motion of a sticker that has one and is not an animal.
    if (transform_ != pressedTransform_)
        gc->RecordEdit(TransformEdit(StickerIndex(this),
                                     {{pressedAt_, pressedAutoOrder_}, pressedTransform_},
                                     {{at, autoOrder}, transform_}));
    else if (at.x != pressedAt_.x || at.y != pressedAt_.y)
        gc->RecordEdit(
            DragEdit(StickerIndex(this), {pressedAt_, pressedAutoOrder_}, {at, autoOrder}));
    else if (AliveMotion::KindOf(alive) != AliveMotion::Kind::None && !isAnimal)
        StartTask("DoAliveMotion", DoAliveMotion());
    Log::Info("PaintItem moved: " + node().Name() + " (" + std::to_string(at.x) + ", " +
              std::to_string(at.y) + ")");
    gc->CheckSceneComplete();
}

void PaintItem::OnDestroy() {
    // Out of the lists first, so that whatever reads them from here on does not meet a destroyed
    // sticker.
    Unregister();
    // The label hangs under the controller's orderTextRoot, not under the sticker, so it has to be
    // destroyed separately.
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
        // A hop stopped halfway leaves the sticker in the air; this puts it down before the next
        // one starts.
        Land();
        StartTask("DoJumpAnim", DoJumpAnim());
    }
}

Task PaintItem::DoAnimalTurn(float turnTime) {
    for (;;) {
        co_await DecorativeMotion::Wait(turnTime);
        turned_ = !turned_;
        ApplyFlip();
    }
}

float PaintItem::RestY() const {
    return RestPosition().y;
}

// Whatever the node moved since the last displacement was written counts as a real move and is
// added to the rest. Resting at y 2, lifted to 2.5 and then dragged to 3.5, the sticker rests at 2
// + (3.5 - 2.5) = 3.
Vec3 PaintItem::RestPosition() const {
    Vec3 p = node().Position();
    if (hopping_) p.y = hopRestY_ + (p.y - hopY_);
    if (moving_) {
        p.x = aliveRest_.x + (p.x - aliveAt_.x);
        p.y = aliveRest_.y + (p.y - aliveAt_.y);
    }
    return p;
}

void PaintItem::SetAliveOffset(Vec2 offset) {
    Vec3 at = node().Position();
    // Read before the fields below change, since it is worked out from them. The offset is then
    // added to the rest, not to the last place, so repeated calls do not pile up.
    const Vec3 rest = RestPosition();
    moving_ = true;
    aliveRest_ = {rest.x, rest.y};
    at.x = rest.x + offset.x;
    at.y = rest.y + offset.y;
    node().SetPosition(at);
    // Read back: the node keeps a local position, and the world one may differ in the last bit.
    aliveAt_ = {node().Position().x, node().Position().y};
}

void PaintItem::Settle() {
    if (!moving_) return;
    // Must be read while moving_ is still set; after that RestPosition would return the displaced
    // place.
    const Vec3 rest = RestPosition();
    moving_ = false;
    node().SetPosition(rest);
}

// A tap's answer, not decoration: it runs even while decorations rest, since the tap itself is
// the input that wakes them. The motion stays inside the picture area throughout.
Task PaintItem::DoAliveMotion() {
    const double start = Now();
    const Vec3 rest = RestPosition();
    GameControl* gc = GameControl::Instance.Get();
    if (!gc) co_return;
    const AliveMotion motion =
        AliveMotion::For(AliveMotion::KindOf(alive), {rest.x, rest.y}, gc->pictureArea);
    for (;;) {
        co_await NextFrame();
        // Fetched again after each wait, because the controller may be gone by then.
        gc = GameControl::Instance.Get();
        const double elapsed = Now() - start;
        if (!gc || motion.Over(elapsed)) {
            Settle();
            co_return;
        }
        // The rest is read anew each frame, so a sticker moved in the meantime goes on with its
        // motion from the new place.
        const Vec3 from = RestPosition();
        SetAliveOffset(OffsetInsideArea({from.x, from.y}, motion.Offset(elapsed), gc->pictureArea));
    }
}

void PaintItem::SetHopLift(float lift) {
    Vec3 at = node().Position();
    if (!hopping_) {
        hopping_ = true;
        hopRestY_ = at.y;
    } else {
        // A move made since the last lift goes into the rest: resting at 2, lifted to 2.5 and then
        // found at 3, the sticker now rests at 2.5.
        hopRestY_ += at.y - hopY_;
    }
    at.y = hopRestY_ + lift;
    node().SetPosition(at);
    hopY_ = at.y;
}

void PaintItem::Land() {
    if (!hopping_) return;
    Vec3 at = node().Position();
    // As in Settle, the rest is read before the flag is cleared.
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
        // The border is passed as two edges: an area with y 1 and height 4 runs from 1 to 5.
        SetHopLift(LiftInsideBorder(RestY(), hop.Lift(elapsed), area.y, area.y + area.h));
        co_await NextFrame();
    }
}

// autoOrder and transform_ are not registered here; SetOrder, KeepAutoOrder and SetTransform set
// them at run time.
RUNTIME_COMPONENT(PaintItem) {
    t.Field("isStatic", &PaintItem::isStatic);
    t.Field("offsetOrder", &PaintItem::offsetOrder);
    t.Field("orderTextTemplate", &PaintItem::orderTextTemplate);
    t.Field("id", &PaintItem::id);
    t.Field("itemTag", &PaintItem::itemTag);
    t.Field("isAnimal", &PaintItem::isAnimal);
}

}  // namespace app
