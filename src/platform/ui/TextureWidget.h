#pragma once
// An interface element that shows a texture made at run time (a loaded PNG, a capture),
// stretched over its layout rectangle and tinted by its colour; with cropToFill, the middle of
// the texture with the rectangle's shape fills it instead, so nothing is stretched.
#include "platform/render/Texture.h"
#include "platform/ui/Widget.h"

namespace app {

class TextureWidget : public Widget {
  public:
    Texture texture;
    bool cropToFill = false;

    /// The middle part of a `width` x `height` texture with the shape of `target`.
    static SDL_Rect CentreCrop(int width, int height, SDL_FPoint target);

    const Texture& GetTexture() const { return texture; }
    void SetTexture(const Texture& t);

    void Draw(SDL_Renderer* renderer, const WidgetFrame& frame) override;
    WidgetAppearance Appearance(const WidgetFrame& frame) override;
};

}  // namespace app
