#pragma once
#include "ui/motion/SpriteShakeManager.h"

namespace app {

/// A frame flipper on an image widget.
class ShakeImage : public Flipper<ShakeImage> {
  public:
    void Show(const Sprite& sprite);
};

}  // namespace app
