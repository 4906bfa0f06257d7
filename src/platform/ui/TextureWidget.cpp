#include "platform/ui/TextureWidget.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace bix {

BIX_COMPONENT(TextureWidget) {
    t.Field<Color>("color", &TextureWidget::color);
    t.Field<bool>("raycastTarget", &TextureWidget::raycastTarget);
}

void TextureWidget::SetTexture(const Texture& t) {
    if (t == texture) return;
    texture = t;
    Node::MarkVisualChange();
}

void TextureWidget::Draw(SDL_Renderer* r, const WidgetFrame& frame) {
    DrawTexture(r, texture.Get(), frame);
}

}  // namespace bix
