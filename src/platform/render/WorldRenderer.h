#pragma once
// Draws the world: clears to the main camera's background colour, then every sprite view in
// draw order through the main camera (a camera of size 5 at the origin when there is none).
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
    /// Sprites drawn by the last pass.
    static int LastDrawCount();
};

}  // namespace app
