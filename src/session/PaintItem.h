#pragma once
// PaintItem: the component of every sticker node, a placed sticker or a fixed decoration
// (isStatic). It keeps the class-wide sticker registries and the tag map that the completion
// check reads, takes its draw order from its height and layer, follows a press and drag inside
// the picture area, shows its order label, writes its placement on a save and, for animals,
// hops along the session's curve and turns now and then. One finger drags it; a second finger
// on it (or beside it) pinches it bigger or smaller and turns it, about the fingers' middle. A
// sticker that comes alive drives or floats a little way on a tap and comes back to where it
// rests.
#include <map>
#include <string>
#include <vector>

#include "catalogue/PaintItemPositionData.h"
#include "platform/core/Math.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "session/StickerTransform.h"
#include "session/gestures/FingerPair.h"

namespace app {

class PaintItemButton;
class PlaySound;
class PolygonHitShape;
class RichTextLabel;
class SpriteView;

class PaintItem : public Component {
  public:
    // Registries for the whole run. Entries are raw pointers: a sticker leaves them in its own
    // OnDestroy, and a scene load empties them wholesale before the old nodes go.
    static inline std::vector<PaintItem*> allPaintItems;
    static inline std::vector<PaintItem*> staticItems;
    static inline std::map<std::string, std::vector<PaintItem*>> tagItemDic;
    static inline bool isShowOrdering = false;

    bool isStatic = false;
    Handle<PolygonHitShape> collider;
    Vec3 offset;
    Handle<SpriteView> spriteRenderer;
    int offsetOrder = 0;
    int autoOrder = 0;
    Template orderTextTemplate;
    Handle<Node> orderTextObj;
    Handle<RichTextLabel> orderText;
    TweenRef clickAnim;
    Handle<PlaySound> clickSound;
    Handle<PaintItemButton> paintItemButton;
    std::string id;
    PaintItemPositionData paintItemPositionData;
    std::string itemTag;
    bool isAnimal = false;
    /// The variant's "alive" field: what a tap sets off (see AliveMotion).
    std::string alive;
    bool isClicked = false;
    Vec3 temp;

    /// Its own size, turn and mirror (applied to the node's scale and rotation and the sprite's
    /// flip).
    const StickerTransform& Transform() const { return transform_; }
    void SetTransform(const StickerTransform& t);
    /// Fingers (or the mouse) pressing it now.
    int PressCount() const { return static_cast<int>(holds_.size()); }
    /// World distance from `world` to its outline (0 on it).
    float DistanceTo(Vec2 world) const;
    /// A finger at `world` is near enough to join a press on it: within its own shown size.
    bool WithinReach(Vec2 world) const;

    /// autoOrder + 100 × offsetOrder.
    int order() const { return autoOrder + 100 * offsetOrder; }

    void SetOrder();
    /// Draws at `order()` and labels the layer, keeping autoOrder as it is.
    void ApplyOrder();
    /// Sets autoOrder as it was for a sticker being made again; its Start keeps it.
    void KeepAutoOrder(int keptAutoOrder);
    void AddOrder();
    void ReduceOrder();
    void ShowOrder();
    void HideOrder();
    void SetOrderTextPosition();
    static void ShowAllOrder();
    static void HideAllOrder();
    void SavePosition();
    /// Enters the registries (the placed stickers at `index`, clamped) if not in them yet; a
    /// sticker does so itself in Start, the edit journal at once when it makes one.
    void Register(int index);
    /// Leaves the registries at once (the edit journal, before destroying it).
    void Unregister();

    void Awake() override;
    void Start() override;
    void OnPressBegin(const PointerEvent& e) override;
    void OnPressHeld(const PointerEvent& e) override;
    void OnPressEnd(const PointerEvent& e) override;
    void OnDestroy() override;

    /// The world height the sticker stands at, without the lift of a jump in progress.
    float RestY() const;
    /// Where the sticker stands without a jump or an alive motion in progress.
    Vec3 RestPosition() const;
    /// True while an alive motion set off by a tap runs.
    bool Moving() const { return moving_; }

  private:
    struct Hold {
        int pointer;
        Vec2 world;
    };
    std::vector<Hold> holds_;
    Hold* HoldOf(int pointer);
    void BeginPinch();
    void Pinch();
    StickerTransform transform_;
    StickerTransform pressedTransform_;
    // Where the pinch began: the fingers, the sticker's place and its transform.
    FingerPair pinchFrom_;
    Vec3 pinchPosition_;
    StickerTransform pinchTransform_;
    bool turned_ = false;  ///< an animal looking the other way (not saved)
    void ApplyFlip();
    void Punch();
    /// Moves it to `p` inside the picture and sorts it by its new height.
    void MoveTo(Vec3 p);

    bool registered_ = false;
    bool keepAutoOrder_ = false;
    Vec3 pressedAt_;  ///< where the current press found the sticker
    int pressedAutoOrder_ = 0;
    /// Puts the sticker `lift` above its rest height, following any move made meanwhile.
    void SetHopLift(float lift);
    /// Ends a jump in progress where it began.
    void Land();

    Task DoAnimalAction();
    Task DoAnimalTurn(float turnTime);
    Task DoJumpAnim();
    /// Puts the sticker `offset` from its rest position, following any move made meanwhile.
    void SetAliveOffset(Vec2 offset);
    /// Ends an alive motion in progress where it began.
    void Settle();
    Task DoAliveMotion();
    bool moving_ = false;
    Vec2 aliveRest_, aliveAt_;

    bool hopping_ = false;
    float hopRestY_ = 0;  // height the jump started from, moved along with the sticker
    float hopY_ = 0;      // height the jump last set
};

}  // namespace app
