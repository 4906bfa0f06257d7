#pragma once
// Draws the world: clears to the main camera's background colour, then every sprite view in
// draw order through the main camera (a camera of size 5 at the origin when there is none).
// The window's world is drawn into a layer of the screen's size; a frame draws again only the
// rectangles where a view appeared, vanished, moved, changed its look or its place in the order
// (everything, when the camera, the background or the screen changed), and copies from the
// layer the parts of the screen the frame needs.
#include <SDL.h>

#include "platform/runtime/RuntimeSystem.h"

namespace app {

class Camera;
class SpriteView;
struct MaterialLook;

class WorldRenderer : public RuntimeSystem {
  public:
    int Order() const override { return 100; }
    void OnDamage(DamageRegion& damage) override;
    void OnRender(SDL_Renderer* renderer, const DamageRegion& damage) override;
    void OnShutdown() override;

    /// The whole world pass into the current target: the clear and every view in draw order.
    static void DrawWorld(SDL_Renderer* renderer);
    /// Draws one view as the world pass does (benchmarks and captures).
    static void Draw(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view);
    /// Draws only the border picture of `look` (not plain) where the view's picture stands.
    static void DrawBorder(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view,
                           const MaterialLook& look);
    /// Sprites drawn by the last pass that drew the world (not a copy of the layer).
    static int LastDrawCount();
    /// Times the world (or a part of it) was drawn sprite by sprite rather than copied from its
    /// layer.
    static long long WorldDraws();
};

}  // namespace app
