/*
 * Hands the picture that Flipper's Shake picked to the node's image widget; without such a widget
 * nothing is shown.
 */
#include "ui/motion/ShakeImage.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/ImageWidget.h"

namespace app {

RUNTIME_COMPONENT(ShakeImage) {
    t.Field("sprites", &ShakeImage::sprites);
}

void ShakeImage::Show(const Sprite& sprite) {
    if (auto* image = GetComponent<ImageWidget>()) image->SetSprite(sprite);
}

}  // namespace app
