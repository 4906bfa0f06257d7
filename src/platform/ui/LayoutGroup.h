#pragma once
// Layout groups place the active children of their node (those with a layout rectangle) in a
// row, a column or a grid, inside the node's rectangle less its padding. Children keep their
// own sizes unless the group controls them; each child's anchors become the group's upper-left
// corner. With fitContent on, the group's own rectangle grows or shrinks to hold them all
// along the main axis (a scroll view's content list wants this).
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Alignment.h"

namespace app {

class LayoutRect;

class LayoutGroup : public Component {
  public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool fitContent = false;

    /// Places the children now (the layout pass does this whenever something changed).
    virtual void Arrange() = 0;
    /// Arranges and remembers the settings it arranged with.
    void ArrangeNow();
    /// True when a setting differs from the last arrangement: the fields are written directly,
    /// so the layout pass asks the groups rather than waiting for a change signal.
    bool SettingsChanged() const { return Settings() != arranged_; }
    /// The enabled groups of every scene.
    static const std::vector<LayoutGroup*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Every setting as a number.
    virtual std::vector<float> Settings() const;
    std::vector<LayoutRect*> Children() const;
    /// 0, 0.5 or 1 along x and along y (from the top) for the alignment.
    Vec2 AlignmentFactors() const;
    /// Puts a child's pivot-free box (its upper-left corner at `topLeft` below the group's
    /// upper-left corner, y growing down) in place.
    static void Place(LayoutRect* child, Vec2 topLeft, Vec2 size);

  private:
    std::vector<float> arranged_;
};

/// A row (horizontal) or column (vertical) of children with `spacing` between them.
class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    /// Stretch each child across the group (the cross axis), less the padding.
    bool controlCrossSize = false;
    void Arrange() override;

  protected:
    std::vector<float> Settings() const override;

    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

  private:
    bool horizontal_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

/// Cells of one size filled row by row from the upper-left; `columns` 0 fits as many as the
/// width allows.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int columns = 0;
    void Arrange() override;

  protected:
    std::vector<float> Settings() const override;
};

}  // namespace app
