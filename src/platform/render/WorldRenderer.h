#pragma once
// Draws the world: clears to the main camera's background colour, then every sprite view in
// draw order through the main camera (a camera of size 5 at the origin when there is none).
// The window's world is drawn into a layer of the screen's size and drawn again only when
// something it is drawn from changed; other frames copy the layer.
#include <SDL.h>

#include "platform/runtime/RuntimeSystem.h"

namespace app {

class Camera;
class SpriteView;

class WorldRenderer : public RuntimeSystem {
  public:
    int Order() const override { return 100; }
    void OnRender(SDL_Renderer* renderer) override;
    void OnShutdown() override;

    /// Draws one view as the world pass does (benchmarks and captures).
    static void Draw(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view);
    /// Sprites drawn by the last pass that drew the world (not a copy of the layer).
    static int LastDrawCount();
    /// Times the world was drawn sprite by sprite rather than copied from its layer.
    static long long WorldDraws();
};

}  // namespace app
