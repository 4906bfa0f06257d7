/*
 * Runs one endless timer task that steps the registered flippers, sprites first and then images.
 * Flippers add themselves through Instance in Start and take themselves out in OnDestroy. The
 * lists hold raw pointers, so a flipper that went away without that removal would be stepped after
 * its end.
 */
#include "ui/motion/SpriteShakeManager.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteView.h"
#include "ui/motion/DecorativeMotion.h"
#include "ui/motion/ShakeImage.h"

namespace app {

RUNTIME_COMPONENT(SpriteShakeManager) {
    t.Field("shakeDelayTime", &SpriteShakeManager::shakeDelayTime);
}
RUNTIME_COMPONENT(ShakeSprite) {
    t.Field("sprites", &ShakeSprite::sprites);
}

template <class T>
static void RemoveFirst(std::vector<T*>& list, T* item) {
    // An item that is not in the list is ignored, as with a flipper that started before Instance
    // was set.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

void SpriteShakeManager::Remove(ShakeSprite* s) {
    RemoveFirst(shakeSprites, s);
}
void SpriteShakeManager::Remove(ShakeImage* s) {
    RemoveFirst(shakeImages, s);
}

void SpriteShakeManager::Awake() {
    Instance = this;
}

void SpriteShakeManager::OnDestroy() {
    // If another manager has taken Instance over since, its registration must stay.
    if (Instance == this) Instance.Reset();
}

void SpriteShakeManager::Start() {
    StartTask("ShakeSprites", ShakeSprites());
}

Task SpriteShakeManager::ShakeSprites() {
    const float delay = shakeDelayTime;
    for (;;) {
        co_await DecorativeMotion::Wait(delay);
        // Copies: a flipper's picture change never adds or removes flippers, but stay safe.
        for (ShakeSprite* s : std::vector<ShakeSprite*>(shakeSprites)) s->Shake();
        for (ShakeImage* s : std::vector<ShakeImage*>(shakeImages)) s->Shake();
    }
}

void ShakeSprite::Show(const Sprite& sprite) {
    if (auto* view = GetComponent<SpriteView>()) view->SetSprite(sprite);
}

}  // namespace app
