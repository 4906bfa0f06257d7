// Draws every canvas after the world, in sort order.
#include <cmath>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/runtime/DamageRegion.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceTree.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

namespace app {
namespace {

// Turns a node's layout rectangle into pixels with y growing down, as SDL draws; false when the
// rectangle is empty. A width of 100 under scale 2 and 1.5 pixels per unit gives 300 pixels.
bool FrameOf(const Canvas& canvas, const Node& node, const LayoutRect& rect, WidgetFrame& f) {
    const Rect r = rect.LocalRect();
    if (r.w <= 0 || r.h <= 0) return false;
    const Vec3 scale = node.LossyScale();
    const float k = canvas.PixelsPerUnit();
    const float w = r.w * std::fabs(scale.x) * k, h = r.h * std::fabs(scale.y) * k;
    const Vec2 c = canvas.ToScreen(node.TransformPoint({r.x + r.w / 2, r.y + r.h / 2, 0}));
    // Screen points count y from the bottom: with a height of 1080, a centre at 1000 lies 80 below
    // the top.
    const float top = static_cast<float>(Screen::Height()) - c.y;
    f.dst = {c.x - w / 2, top - h / 2, w, h};
    f.center = {w / 2, h / 2};
    // Flipping y also flips the sense of turning, hence the minus.
    f.angle = -node.Rotation();
    f.pixelScale = std::fabs(scale.y) * k;
    return true;
}

// Each frame lists what every widget will draw and where (clipped by the scroll views above
// it); the rectangles where the list differs from the last frame's join the frame's damage, and
// only the widgets that meet the damage are drawn again, each clipped to it.
class InterfaceRenderer : public RuntimeSystem {
  public:
    int Order() const override { return 200; }

    void OnDamage(DamageRegion& damage) override {
        // The old list must be swapped away before the clear, since the comparison at the end
        // needs it.
        std::swap(list_, before_);
        list_.Clear();
        items_.clear();
        const SDL_Rect screen{0, 0, Screen::Width(), Screen::Height()};
        for (Canvas* canvas : Canvas::Sorted()) {
            clips_.clear();
            WalkInterface(
                canvas,
                [&](const InterfaceVisit& v) {
                    // Alpha is a product down the tree, so nothing below a zero can show.
                    if (v.alpha <= 0) return false;
                    const LayoutRect* rect = v.node->GetComponent<LayoutRect>();
                    WidgetFrame f;
                    // A node without a usable rectangle draws nothing itself, but its children are
                    // still visited.
                    if (!rect || !FrameOf(*canvas, *v.node, *rect, f)) return true;
                    f.alpha = v.alpha;
                    // This may refer into clips_, so it must not be used after PushClip, which can
                    // move the vector's storage.
                    const SDL_Rect& clip = clips_.empty() ? screen : clips_.back().second;
                    for (const auto& c : v.node->Components())
                        if (auto* w = ComponentCast<Widget>(c.get()); w && w->IsActiveAndEnabled())
                            Add(w, f, clip);
                    // Pushed after the node's own widgets were added: the view clips its children,
                    // not itself.
                    if (const ScrollView* sv = v.node->GetComponent<ScrollView>();
                        sv && sv->clip && sv->IsActiveAndEnabled())
                        PushClip(v.node, f.dst);
                    return true;
                },
                [&](Node* n) {
                    // Most nodes pushed no clip, so the top is popped only by the node that owns
                    // it.
                    if (!clips_.empty() && clips_.back().first == n) clips_.pop_back();
                });
        }
        list_.Compare(before_, damage);
    }

    void OnRender(SDL_Renderer* renderer, const DamageRegion& damage) override {
        // An item that meets two damage rectangles is drawn once for each, under a different clip.
        // Within a rectangle the items keep their walk order, so later ones cover earlier ones.
        for (const SDL_Rect& r : damage.Rects())
            for (const Item& item : items_) {
                SDL_Rect clip;
                if (!SDL_IntersectRect(&item.bounds, &r, &clip)) continue;
                SDL_RenderSetClipRect(renderer, &clip);
                item.widget->Draw(renderer, item.frame);
            }
        // A clip left set would cut off whatever is drawn next.
        SDL_RenderSetClipRect(renderer, nullptr);
    }

  private:
    // Holds a plain pointer, so the widget has to outlive the span from OnDamage to OnRender.
    struct Item {
        Widget* widget;
        WidgetFrame frame;
        SDL_Rect bounds;  // on the screen, within the scroll views' clips
    };

    void Add(Widget* w, const WidgetFrame& f, const SDL_Rect& clip) {
        const WidgetAppearance a = w->Appearance(f);
        if (a.area.w <= 0 || a.area.h <= 0) return;
        // The frame turns about its own centre, which lies elsewhere in a smaller area.
        const SDL_FPoint centre{f.dst.x + f.center.x - a.area.x, f.dst.y + f.center.y - a.area.y};
        SDL_Rect bounds = BoundsOf(a.area, f.angle, centre);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return;
        list_.Add(reinterpret_cast<std::uintptr_t>(w), a.look, bounds);
        items_.push_back({w, f, bounds});
    }

    void PushClip(Node* n, const SDL_FRect& f) {
        SDL_Rect rect{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                      static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
        // The top of the stack is already cut by the views above it, so one intersection covers
        // any depth of nesting.
        if (!clips_.empty()) SDL_IntersectRect(&rect, &clips_.back().second, &rect);
        clips_.push_back({n, rect});
    }

    std::vector<std::pair<Node*, SDL_Rect>> clips_;
    std::vector<Item> items_;
    DrawList list_, before_;
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<InterfaceRenderer>();

}  // namespace
}  // namespace app
