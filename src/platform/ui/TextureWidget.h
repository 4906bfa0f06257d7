#pragma once
// An interface element that shows a texture made at run time (a loaded PNG, a capture),
// stretched over its layout rectangle and tinted by its colour.
#include "platform/render/Texture.h"
#include "platform/ui/Widget.h"

namespace bix {

class TextureWidget : public Widget {
  public:
    Texture texture;

    const Texture& GetTexture() const { return texture; }
    void SetTexture(const Texture& t);

    void Draw(SDL_Renderer* renderer, const WidgetFrame& frame) override;
};

}  // namespace bix
