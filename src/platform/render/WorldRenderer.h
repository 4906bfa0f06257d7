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
struct MaterialLook;

class WorldRenderer : public RuntimeSystem {
  public:
    int Order() const override { return 100; }
    void OnRender(SDL_Renderer* renderer) override;
    void OnShutdown() override;

    /// The whole world pass: the clear and every view in draw order.
    static void DrawWorld(SDL_Renderer* renderer);
    /// Draws one view as the world pass does (benchmarks and captures).
    static void Draw(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view);
    /// Draws only the border picture of `look` (not plain) where the view's picture stands.
    static void DrawBorder(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view,
                           const MaterialLook& look);
    /// Sprites drawn by the last pass that drew the world (not a copy of the layer).
    static int LastDrawCount();
    /// Times the world was drawn sprite by sprite rather than copied from its layer.
    static long long WorldDraws();
};

}  // namespace app
