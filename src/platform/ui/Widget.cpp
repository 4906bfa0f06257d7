#include "platform/ui/Widget.h"

#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"

namespace app {

void Widget::SetColor(Color c) {
    if (c == color) return;
    color = c;
    Node::MarkVisualChange();
}

void Widget::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    Node::MarkVisualChange();
}

SDL_Color Widget::DrawColor(float alpha) const {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {byte(color.r * tint_.r), byte(color.g * tint_.g), byte(color.b * tint_.b),
            byte(color.a * tint_.a * alpha)};
}

LayoutRect* Widget::Rect() const {
    return GetComponent<LayoutRect>();
}

bool Widget::Hit(Vec2 canvasPoint) const {
    const LayoutRect* r = Rect();
    return r && r->LocalRect().Contains(node().InverseTransformPoint(Vec3(canvasPoint)).xy());
}

void Widget::Awake() {
    if (!Rect()) node().AddComponent<LayoutRect>();
}

void Widget::OnEnable() {
    Node::MarkVisualChange();
}
void Widget::OnDisable() {
    Node::MarkVisualChange();
}

void Widget::DrawTexture(SDL_Renderer* r, SDL_Texture* tex, const WidgetFrame& f) const {
    DrawTexture(r, tex, f, DrawColor(f.alpha));
}

void Widget::DrawTexture(SDL_Renderer* r, SDL_Texture* tex, const WidgetFrame& f, SDL_Color c,
                         const SDL_Rect* source) {
    if (!tex || c.a == 0) return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    if (f.angle == 0) {
        SDL_RenderCopyF(r, tex, source, &f.dst);
    } else {
        SDL_RenderCopyExF(r, tex, source, &f.dst, f.angle, &f.center, SDL_FLIP_NONE);
    }
}

}  // namespace app
