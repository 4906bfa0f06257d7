// Draws every canvas after the world, in sort order.
#include <cmath>
#include <vector>

#include "platform/render/Screen.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceTree.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

namespace app {
namespace {

bool FrameOf(const Canvas& canvas, const Node& node, const LayoutRect& rect, WidgetFrame& f) {
    const Rect r = rect.LocalRect();
    if (r.w <= 0 || r.h <= 0) return false;
    const Vec3 scale = node.LossyScale();
    const float k = canvas.PixelsPerUnit();
    const float w = r.w * std::fabs(scale.x) * k, h = r.h * std::fabs(scale.y) * k;
    const Vec2 c = canvas.ToScreen(node.TransformPoint({r.x + r.w / 2, r.y + r.h / 2, 0}));
    const float top = static_cast<float>(Screen::Height()) - c.y;
    f.dst = {c.x - w / 2, top - h / 2, w, h};
    f.center = {w / 2, h / 2};
    f.angle = -node.Rotation();
    f.pixelScale = std::fabs(scale.y) * k;
    return true;
}

class InterfaceRenderer : public RuntimeSystem {
  public:
    int Order() const override { return 200; }

    void OnRender(SDL_Renderer* renderer) override {
        for (Canvas* canvas : Canvas::Sorted()) {
            clips_.clear();
            WalkInterface(
                canvas,
                [&](const InterfaceVisit& v) {
                    if (v.alpha <= 0) return false;
                    const LayoutRect* rect = v.node->GetComponent<LayoutRect>();
                    WidgetFrame f;
                    if (!rect || !FrameOf(*canvas, *v.node, *rect, f)) return true;
                    f.alpha = v.alpha;
                    for (const auto& c : v.node->Components())
                        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->IsActiveAndEnabled())
                            w->Draw(renderer, f);
                    if (const ScrollView* sv = v.node->GetComponent<ScrollView>();
                        sv && sv->clip && sv->IsActiveAndEnabled())
                        PushClip(renderer, v.node, f.dst);
                    return true;
                },
                [&](Node* n) {
                    if (!clips_.empty() && clips_.back().first == n) PopClip(renderer);
                });
            SDL_RenderSetClipRect(renderer, nullptr);
        }
    }

  private:
    void PushClip(SDL_Renderer* r, Node* n, const SDL_FRect& f) {
        SDL_Rect rect{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                      static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
        if (!clips_.empty()) SDL_IntersectRect(&rect, &clips_.back().second, &rect);
        clips_.push_back({n, rect});
        SDL_RenderSetClipRect(r, &rect);
    }

    void PopClip(SDL_Renderer* r) {
        clips_.pop_back();
        SDL_RenderSetClipRect(r, clips_.empty() ? nullptr : &clips_.back().second);
    }

    std::vector<std::pair<Node*, SDL_Rect>> clips_;
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<InterfaceRenderer>();

}  // namespace
}  // namespace app
