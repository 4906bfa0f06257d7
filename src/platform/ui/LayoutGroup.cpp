/*
 * Arranges a node's children in a line or a grid by writing their anchors, sizes and positions.
 * Each arrangement measures the children, optionally resizes the group's own rectangle, then
 * places every child from the upper-left corner with y growing down. The settings used are kept as
 * a list of numbers, and a difference from that list is how a directly written field is noticed.
 * Enabled groups register themselves in one shared list.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"

namespace app {

namespace {
// Takes the concrete component type so that the member pointers of the base classes are registered
// against it.
template <class T>
void GroupFields(TypeBuilder<T>& t) {
    t.template Field<float>("paddingLeft", &T::paddingLeft);
    t.template Field<float>("paddingRight", &T::paddingRight);
    t.template Field<float>("paddingTop", &T::paddingTop);
    t.template Field<float>("paddingBottom", &T::paddingBottom);
    t.template Field<ChildAlignment>("childAlignment", &T::childAlignment);
    t.template Field<bool>("fitContent", &T::fitContent);
}
template <class T>
void LinearFields(TypeBuilder<T>& t) {
    GroupFields(t);
    t.template Field<float>("spacing", &T::spacing);
    t.template Field<bool>("controlCrossSize", &T::controlCrossSize);
}
}  // namespace

RUNTIME_COMPONENT(HorizontalLayoutGroup) {
    LinearFields(t);
}
RUNTIME_COMPONENT(VerticalLayoutGroup) {
    LinearFields(t);
}
RUNTIME_COMPONENT(GridLayoutGroup) {
    GroupFields(t);
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("columns", &GridLayoutGroup::columns);
}

namespace {
// A static inside a function is built on first use, whatever the order in which other statics are
// initialised.
std::vector<LayoutGroup*>& EnabledGroups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}
}  // namespace

const std::vector<LayoutGroup*>& LayoutGroup::Enabled() {
    return EnabledGroups();
}

void LayoutGroup::OnEnable() {
    EnabledGroups().push_back(this);
    // The settings list has at least six entries, so an empty one always differs.
    arranged_.clear();  // arrange at the next pass
}

void LayoutGroup::OnDisable() {
    std::erase(EnabledGroups(), this);
}

void LayoutGroup::ArrangeNow() {
    Arrange();
    // Remembered after arranging; without this SettingsChanged would stay true and force a pass
    // each time it is asked.
    arranged_ = Settings();
}

// A new setting must be added to this list or to an override, or writing it directly will go
// unnoticed.
std::vector<float> LayoutGroup::Settings() const {
    return {paddingLeft,
            paddingRight,
            paddingTop,
            paddingBottom,
            static_cast<float>(childAlignment),
            fitContent ? 1.0f : 0.0f};
}

std::vector<float> LinearLayoutGroup::Settings() const {
    std::vector<float> s = LayoutGroup::Settings();
    s.insert(s.end(), {spacing, controlCrossSize ? 1.0f : 0.0f});
    return s;
}

std::vector<float> GridLayoutGroup::Settings() const {
    std::vector<float> s = LayoutGroup::Settings();
    s.insert(s.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(columns)});
    return s;
}

std::vector<LayoutRect*> LayoutGroup::Children() const {
    std::vector<LayoutRect*> out;
    for (size_t i = 0; i < node().ChildCount(); ++i) {
        Node* c = node().Child(i);
        // Inactive children take no place and leave no gap.
        if (!c->ActiveSelf()) continue;
        if (LayoutRect* r = c->GetComponent<LayoutRect>(); r && r->Enabled()) out.push_back(r);
    }
    return out;
}

Vec2 LayoutGroup::AlignmentFactors() const {
    const int a = static_cast<int>(childAlignment);
    // Relies on the alignments being numbered row by row, three to a row: 5 gives x = 2 / 2 = 1
    // and y = 1 / 2 = 0.5, the middle of the right edge.
    return {static_cast<float>(a % 3) / 2.0f, static_cast<float>(a / 3) / 2.0f};
}

// The position is that of the pivot, with y growing up. A box of 100 x 40 at (10, 20) with its
// pivot in the middle lands at (60, -40).
void LayoutGroup::Place(LayoutRect* child, Vec2 topLeft, Vec2 size) {
    child->anchorMin = child->anchorMax = {0, 1};
    // With both anchors on one point, the size delta is the full size.
    child->sizeDelta = size;
    child->SetAnchoredPosition(
        {topLeft.x + child->pivot.x * size.x, -topLeft.y - (1 - child->pivot.y) * size.y});
}

void LinearLayoutGroup::Arrange() {
    LayoutRect* own = GetComponent<LayoutRect>();
    if (!own) return;
    const std::vector<LayoutRect*> kids = Children();
    const int main = horizontal_ ? 0 : 1;
    auto along = [&](Vec2 v, int axis) { return axis == 0 ? v.x : v.y; };
    float total = 0;
    for (LayoutRect* k : kids) total += along(k->Size(), main);
    // Three children have two gaps. The maximum keeps an empty group from wrapping the unsigned
    // count below zero.
    total += spacing * static_cast<float>(std::max<size_t>(kids.size(), 1) - 1);
    const float padMain = horizontal_ ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    if (fitContent) {
        Vec2 size = own->Size();
        (horizontal_ ? size.x : size.y) = total + padMain;
        // Must come before the area is read, so that alignment works with the fitted size.
        own->SetSize(size);
    }
    const Vec2 area = own->Size() - Vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
    const Vec2 align = AlignmentFactors();
    // Free space is shared out by the alignment: an area of 300 holding 200, centred, starts at
    // 50. Children that need 400 start at -50 and stick out equally at both ends.
    float cursor = (along(area, main) - total) * along(align, main);
    for (LayoutRect* k : kids) {
        Vec2 size = k->Size();
        float& cross = horizontal_ ? size.y : size.x;
        // `cross` refers into `size`, so this changes the size passed to Place and leaves the
        // offset below at zero.
        if (controlCrossSize) cross = horizontal_ ? area.y : area.x;
        const float crossOffset =
            ((horizontal_ ? area.y : area.x) - cross) * (horizontal_ ? align.y : align.x);
        const Vec2 at = horizontal_ ? Vec2{cursor, crossOffset} : Vec2{crossOffset, cursor};
        Place(k, at + Vec2(paddingLeft, paddingTop), size);
        cursor += along(size, main) + spacing;
    }
}

void GridLayoutGroup::Arrange() {
    LayoutRect* own = GetComponent<LayoutRect>();
    if (!own) return;
    const std::vector<LayoutRect*> kids = Children();
    const float width = own->Size().x - paddingLeft - paddingRight;
    int cols = columns;
    // One spacing is added to the width because the last column has none after it: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. At least one column is kept, as the count
    // is a divisor below.
    if (cols <= 0)
        cols = std::max(
            1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
    // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows, and no children need none.
    const int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
    const Vec2 used{cols * cellSize.x + (cols - 1) * spacing.x,
                    rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
    // Only the height is fitted; the width stays, since the column count may have come from it.
    if (fitContent) own->SetSize({own->Size().x, used.y + paddingTop + paddingBottom});
    const Vec2 area = own->Size() - Vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
    const Vec2 align = AlignmentFactors();
    // The block is aligned by its full column count, so a short last row still fills from the
    // left.
    const Vec2 start{paddingLeft + (area.x - used.x) * align.x,
                     paddingTop + (area.y - used.y) * align.y};
    for (size_t i = 0; i < kids.size(); ++i) {
        // In 3 columns, child 4 goes to column 1 of row 1, counting from zero.
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        Place(kids[i], start + Vec2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)),
              cellSize);
    }
}

}  // namespace app
