/*
 * Supplies the colour, hit testing and texture drawing that the widgets share. DrawColor combines
 * colour, tint and fade into bytes, and both Appearance and the tinted DrawTexture use it, so the
 * reported look matches what is drawn. The setters mark a visual change when the value really
 * differs, which makes repeated calls cheap.
 */
#include "platform/ui/Widget.h"

#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/render/PictureCopy.h"
#include "platform/render/Texture.h"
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

WidgetAppearance Widget::Appearance(const WidgetFrame& f) {
    const SDL_Color c = DrawColor(f.alpha);
    // Tested after rounding to bytes, so an alpha of 0.001 already counts as drawing nothing.
    if (c.a == 0) return {};
    LookHash h;
    h.Add(f.dst.x).Add(f.dst.y).Add(f.dst.w).Add(f.dst.h).Add(f.center.x).Add(f.center.y);
    h.Add(f.angle).Add(f.pixelScale);
    // Packs the four bytes into one number: {255, 128, 0, 64} becomes 0xFF800040.
    h.Add(static_cast<std::uint64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
    return {f.dst, h.Value()};
}

LayoutRect* Widget::Rect() const {
    return GetComponent<LayoutRect>();
}

bool Widget::Hit(Vec2 canvasPoint) const {
    const LayoutRect* r = Rect();
    // Testing in the node's local frame takes its rotation and scale into account.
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

void Widget::DrawTexture(SDL_Renderer* r, const Texture& tex, const WidgetFrame& f) const {
    DrawTexture(r, tex, f, DrawColor(f.alpha));
}

void Widget::DrawTexture(SDL_Renderer* r, const Texture& tex, const WidgetFrame& f, SDL_Color c,
                         const SDL_Rect* source) {
    if (!tex || c.a == 0) return;
    PictureStyle style;
    style.mod = c;
    style.angle = f.angle;
    style.centre = f.center;
    CopyPicture(r, tex, source, f.dst, style);
}

}  // namespace app
