#pragma once
// The layout rectangle of an interface node, placed in its parent's rectangle:
//   anchorMin, anchorMax  corners of the anchor box, 0..1 of the parent's rectangle
//   pivot                 0..1 of this rectangle; the node's position is the pivot's
//   anchoredPosition      pivot offset from the anchor box's point under the pivot
//   sizeDelta             size beyond the anchor box (the size itself when the anchors meet)
// The interface layout pass (every frame) writes the node's local position from these, so a
// window resize relays every rectangle. Moving the node in code moves anchoredPosition with it.
// In files, a node key "rect" declares it: "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1],
// "pivot": [0, 1], "anchoredPosition": [20, -20], "sizeDelta": [200, 80]} (a node keeps one
// layout rectangle: declare it by the key or as a component, not both).
#include "platform/core/Math.h"
#include "platform/input/BoundsSource.h"
#include "platform/scene/Component.h"

namespace app {

class Canvas;

class LayoutRect : public Component, public BoundsSource {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    /// Sets the size along one axis by changing sizeDelta, keeping the anchors.
    void SetSize(Vec2 size);

    /// Size in the node's local units.
    Vec2 Size() const;
    /// The rectangle in the node's local frame (the pivot at the origin).
    Rect LocalRect() const override;
    /// The rectangle in pixels from the lower-left corner of the screen (unrotated bounds).
    Rect ScreenRect() const;
    /// The canvas this node is drawn by; null outside any canvas.
    Canvas* GetCanvas() const;

    /// Places this node in its parent's rectangle now (the layout pass does this every frame).
    void Apply();

    void OnEnable() override;

  private:
    bool written_ = false;
    Vec2 writtenAt_;
};

}  // namespace app
