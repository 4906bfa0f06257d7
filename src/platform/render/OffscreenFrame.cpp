/*
 * Draws into a temporary target texture of the screen's size, reads it back into a surface and
 * returns that as a shared pointer which frees it. Render() does this for any draw function,
 * World() passes it the world pass, and FitWidth() shrinks a finished picture. Failures are logged
 * and come back as null.
 */
#include "platform/render/OffscreenFrame.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldRenderer.h"

namespace app {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

SurfacePtr Owned(SDL_Surface* s) {
    return SurfacePtr(s, SDL_FreeSurface);
}

}  // namespace

SurfacePtr OffscreenFrame::Render(SDL_Renderer* renderer, Color clear,
                                  const std::function<void(SDL_Renderer*)>& draw) {
    const int w = Screen::Width(), h = Screen::Height();
    SDL_Texture* target = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                       SDL_TEXTUREACCESS_TARGET, w, h)
                                   : nullptr;
    if (!target) {
        Log::Error(std::string("No off-screen target: ") + SDL_GetError());
        return nullptr;
    }
    // Put back below on failure as well, so the caller's drawing continues where it was.
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = out && SDL_SetRenderTarget(renderer, target) == 0;
    if (ok) {
        // The clear is opaque whatever `clear.a` holds.
        SDL_SetRenderDrawColor(renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
        SDL_RenderClear(renderer);
        draw(renderer);
        // Reads the current render target, so it must come before the old target is restored.
        ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                  out->pitch) == 0;
    }
    if (!ok) Log::Error(std::string("The off-screen picture cannot be read: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer, before);
    SDL_DestroyTexture(target);
    // On success the shared pointer takes over the surface instead.
    if (!ok && out) SDL_FreeSurface(out);
    return ok ? Owned(out) : nullptr;
}

SurfacePtr OffscreenFrame::World(SDL_Renderer* renderer) {
    return Render(renderer, Color{0, 0, 0, 1},
                  [](SDL_Renderer* r) { WorldRenderer::DrawWorld(r); });
}

SurfacePtr OffscreenFrame::FitWidth(const SurfacePtr& surface, int maxWidth) {
    // A picture that already fits is returned as the same shared surface, not a copy.
    if (!surface || surface->w <= maxWidth) return surface;
    // 1920 x 1080 fitted to 800 gives a height of 450; a very flat picture keeps at least one row.
    const int h = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(surface->h) * maxWidth / surface->w)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, maxWidth, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out || SDL_SoftStretchLinear(surface.get(), nullptr, out, nullptr) != 0) {
        Log::Error(std::string("The picture cannot be scaled: ") + SDL_GetError());
        if (out) SDL_FreeSurface(out);
        return nullptr;
    }
    return Owned(out);
}

}  // namespace app
