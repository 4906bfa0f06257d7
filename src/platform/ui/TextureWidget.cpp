/*
 * Draws a texture set from code, either stretched over the frame or cropped around its middle to
 * the frame's proportions. Appearance adds the surface and the crop mode to the base hash, so a
 * change to either counts as a different look.
 */
#include "platform/ui/TextureWidget.h"

#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Node.h"

namespace app {

RUNTIME_COMPONENT(TextureWidget) {
    t.Field<Color>("color", &TextureWidget::color);
    t.Field<bool>("raycastTarget", &TextureWidget::raycastTarget);
    t.Field<bool>("cropToFill", &TextureWidget::cropToFill);
}

// A 400 x 200 texture for a square target gives {100, 0, 200, 200}; a 300 x 300 one for a 200 x
// 100 target gives {0, 75, 300, 150}. Empty sizes return the whole texture, which avoids dividing
// by zero.
SDL_Rect TextureWidget::CentreCrop(int width, int height, SDL_FPoint target) {
    if (width <= 0 || height <= 0 || target.x <= 0 || target.y <= 0) return {0, 0, width, height};
    const float aspect = target.x / target.y;
    if (width > height * aspect) {
        const int w = static_cast<int>(std::lround(height * aspect));
        return {(width - w) / 2, 0, w, height};
    }
    const int h = static_cast<int>(std::lround(width / aspect));
    return {0, (height - h) / 2, width, h};
}

void TextureWidget::SetTexture(const Texture& t) {
    if (t == texture) return;
    texture = t;
    Node::MarkVisualChange();
}

WidgetAppearance TextureWidget::Appearance(const WidgetFrame& frame) {
    WidgetAppearance a = Widget::Appearance(frame);
    // New pixels come in a new surface.
    a.look = LookHash()
                 .Add(a.look)
                 .Add(texture.Surface())
                 .Add(static_cast<std::uint64_t>(cropToFill))
                 .Value();
    return a;
}

void TextureWidget::Draw(SDL_Renderer* r, const WidgetFrame& frame) {
    // An unset texture also goes this way, and DrawTexture then draws nothing.
    if (!cropToFill || !texture) {
        DrawTexture(r, texture, frame);
        return;
    }
    const SDL_Rect source =
        CentreCrop(texture.Width(), texture.Height(), {frame.dst.w, frame.dst.h});
    DrawTexture(r, texture, frame, DrawColor(frame.alpha), &source);
}

}  // namespace app
