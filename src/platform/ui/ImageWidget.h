#pragma once
// An interface image: a sprite stretched over the layout rectangle (or kept in proportion,
// centred), tinted by its colour. With no sprite it fills the rectangle with its colour.
#include "platform/render/Sprite.h"
#include "platform/ui/Widget.h"

namespace app {

class ImageWidget : public Widget {
  public:
    Sprite sprite;
    /// Keep the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(const Sprite& s);
    /// Sizes the layout rectangle to the sprite's pixels.
    void SetNativeSize();

    void Draw(SDL_Renderer* renderer, const WidgetFrame& frame) override;
    WidgetAppearance Appearance(const WidgetFrame& frame) override;
};

/// Fits a w x h picture inside `frame`, centred.
SDL_FRect FitInside(const SDL_FRect& frame, float w, float h);

}  // namespace app
