#pragma once
// Frame flippers: ShakeSprite (on a sprite view) and ShakeImage (on an image widget) step
// through a list of pictures, one step per tick of the one shared timer of SpriteShakeManager,
// so that every flipper of the scene changes picture at the same moment.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace app {

class ShakeSprite;
class ShakeImage;

class SpriteShakeManager : public Component {
  public:
    static inline Handle<SpriteShakeManager> Instance;

    std::vector<ShakeSprite*> shakeSprites;
    std::vector<ShakeImage*> shakeImages;
    /// Seconds of game time between two ticks; read once when the timer starts.
    float shakeDelayTime = 1;

    void Add(ShakeSprite* s) { shakeSprites.push_back(s); }
    void Add(ShakeImage* s) { shakeImages.push_back(s); }
    void Remove(ShakeSprite* s);
    void Remove(ShakeImage* s);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Task ShakeSprites();
};

/// Shared behaviour of the two flippers: the picture list, the index and the registration.
template <class Self>
class Flipper : public Component {
  public:
    std::vector<Sprite> sprites;

    /// Shows the next picture of the list, from the first again after the last.
    void Shake() {
        if (sprites.empty()) return;
        if (++spriteIndex > static_cast<int>(sprites.size()) - 1) spriteIndex = 0;
        static_cast<Self*>(this)->Show(sprites[static_cast<size_t>(spriteIndex)]);
    }
    int SpriteIndex() const { return spriteIndex; }

    // Without a manager in the scene a flipper keeps the picture it has.
    void Start() override {
        if (SpriteShakeManager::Instance)
            SpriteShakeManager::Instance->Add(static_cast<Self*>(this));
    }
    void OnDestroy() override {
        if (SpriteShakeManager::Instance)
            SpriteShakeManager::Instance->Remove(static_cast<Self*>(this));
    }

  private:
    int spriteIndex = 0;
};

class ShakeSprite : public Flipper<ShakeSprite> {
  public:
    void Show(const Sprite& sprite);
};

}  // namespace app
