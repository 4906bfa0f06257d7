/*
 * Draws a sprite, or a plain coloured rectangle when there is none, into the frame it is given.
 * Appearance condenses what Draw depends on into a comparable value, so the two must be kept in
 * step.
 */
#include "platform/ui/ImageWidget.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"

namespace app {

RUNTIME_COMPONENT(ImageWidget) {
    t.Field("sprite", &ImageWidget::sprite);
    t.Field<Color>("color", &ImageWidget::color);
    t.Field<bool>("raycastTarget", &ImageWidget::raycastTarget);
    t.Field("preserveAspect", &ImageWidget::preserveAspect);
}

// The smaller ratio wins and the rest is split evenly: a 50x50 picture in a 200x100 frame gets k =
// 2, becoming 100x100 and moved right by 50. An empty picture size returns the frame itself,
// avoiding a division by zero.
SDL_FRect FitInside(const SDL_FRect& f, float w, float h) {
    if (w <= 0 || h <= 0) return f;
    const float k = std::min(f.w / w, f.h / h);
    return {f.x + (f.w - w * k) / 2, f.y + (f.h - h * k) / 2, w * k, h * k};
}

void ImageWidget::SetSprite(const Sprite& s) {
    if (s == sprite) return;
    sprite = s;
    Node::MarkVisualChange();
}

void ImageWidget::SetNativeSize() {
    if (LayoutRect* r = Rect(); r && sprite)
        r->SetSize(
            {static_cast<float>(sprite.PixelWidth()), static_cast<float>(sprite.PixelHeight())});
}

WidgetAppearance ImageWidget::Appearance(const WidgetFrame& frame) {
    WidgetAppearance a = Widget::Appearance(frame);
    // A new field that alters the drawing belongs in this hash too.
    a.look = LookHash()
                 .Add(a.look)
                 .Add(sprite ? &sprite.Reference() : nullptr)
                 .Add(static_cast<std::uint64_t>(preserveAspect))
                 .Value();
    return a;
}

void ImageWidget::Draw(SDL_Renderer* r, const WidgetFrame& frame) {
    if (!sprite) {
        const SDL_Color c = DrawColor(frame.alpha);
        if (c.a == 0) return;  // a backdrop that only catches the pointer
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &frame.dst);
        return;
    }
    WidgetFrame f = frame;
    if (preserveAspect) {
        f.dst = FitInside(frame.dst, static_cast<float>(sprite.PixelWidth()),
                          static_cast<float>(sprite.PixelHeight()));
        // The centre is relative to the rectangle's corner. Subtracting the corner's shift keeps
        // the pivot at the same screen point: 100 becomes 50 in the example of FitInside.
        f.center = {frame.center.x - (f.dst.x - frame.dst.x),
                    frame.center.y - (f.dst.y - frame.dst.y)};
    }
    // Screen pixels per picture pixel, taken after fitting so that the picture is chosen for the
    // size really drawn.
    const float shown =
        sprite.PixelWidth() > 0 ? f.dst.w / static_cast<float>(sprite.PixelWidth()) : 1;
    DrawTexture(r, sprite.PictureFor(shown).texture, f);
}

}  // namespace app
