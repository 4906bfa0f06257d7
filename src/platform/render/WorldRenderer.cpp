#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteView.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace app {
namespace {

[[maybe_unused]] const bool registered = RuntimeSystems::Register<WorldRenderer>();
int lastDrawCount = 0;

struct View {
    Vec2 center;
    float ppu;
};

View ViewOf(const Camera* camera) {
    if (camera) {
        const Rect r = camera->WorldView();
        return {{r.x + r.w / 2, r.y + r.h / 2}, camera->PixelsPerUnit()};
    }
    return {{0, 0}, static_cast<float>(Screen::Height()) / 10.0f};
}

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

void DrawOne(SDL_Renderer* r, const View& view, const SpriteView& sv, int screenW, int screenH) {
    const Sprite& sprite = sv.sprite;
    if (!sprite || sv.color.a <= 0) return;
    const Node& node = sv.node();
    const Vec3 pos = node.Position();
    const Vec3 scale = node.LossyScale();
    const float k = view.ppu / sprite.PixelsPerUnit();
    // Screen pixels per sprite pixel: vector art is drawn from a raster of at least as many.
    const float shown = k * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float dw = static_cast<float>(sprite.PixelWidth()) * k * std::fabs(scale.x);
    const float dh = static_cast<float>(sprite.PixelHeight()) * k * std::fabs(scale.y);
    const bool flipX = sv.flipX != (scale.x < 0), flipY = scale.y < 0;
    const Vec2 pivot = sprite.Pivot();
    const float px = (flipX ? 1 - pivot.x : pivot.x) * dw;
    const float py = (flipY ? pivot.y : 1 - pivot.y) * dh;
    const float sx = (pos.x - view.center.x) * view.ppu + static_cast<float>(screenW) / 2;
    const float sy = static_cast<float>(screenH) / 2 - (pos.y - view.center.y) * view.ppu;
    const float angle = -node.Rotation();
    // Off-screen sprites cost a blit on the software renderer; skip them (rotation-safe bound).
    const float reach = dw + dh;
    if (sx + reach < 0 || sy + reach < 0 || sx - reach > static_cast<float>(screenW) ||
        sy - reach > static_cast<float>(screenH))
        return;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const MaterialLook& look = sv.material.Look();
    const bool ownBlend = look.blend != Blend::Normal;
    if (look.look != Look::Plain) {
        // An untinted, opaque view draws its look in one baked texture; a tint or a fade must
        // reach the picture alone, so such a view draws the border and the picture apart.
        const bool baked = !ownBlend && sv.color == Color::White();
        const Sprite::Picture lookPicture = sprite.LookPictureFor(look, baked, shown);
        if (SDL_Texture* border = lookPicture.texture.Get()) {
            const float p = lookPicture.pad * k;
            const float bw = dw + 2 * p * std::fabs(scale.x), bh = dh + 2 * p * std::fabs(scale.y);
            const float bpx = px + p * std::fabs(scale.x), bpy = py + p * std::fabs(scale.y);
            const SDL_FRect dst{sx - bpx, sy - bpy, bw, bh};
            const SDL_FPoint center{bpx, bpy};
            SDL_SetTextureAlphaMod(border, Byte(sv.color.a));
            // The software renderer's rotating copy goes through scratch surfaces: slow.
            if (angle == 0 && flip == 0)
                SDL_RenderCopyF(r, border, nullptr, &dst);
            else
                SDL_RenderCopyExF(r, border, nullptr, &dst, angle, &center,
                                  static_cast<SDL_RendererFlip>(flip));
            if (baked) {
                ++lastDrawCount;
                return;
            }
        }
    }
    SDL_Texture* tex = sprite.PictureFor(shown).texture.Get();
    if (!tex) return;
    const SDL_FRect dst{sx - px, sy - py, dw, dh};
    const SDL_FPoint center{px, py};
    SDL_SetTextureColorMod(tex, Byte(sv.color.r), Byte(sv.color.g), Byte(sv.color.b));
    SDL_SetTextureAlphaMod(tex, Byte(sv.color.a));
    // Textures are shared between views: a material's own blend mode is set for its draw only.
    if (ownBlend) SDL_SetTextureBlendMode(tex, sv.material.BlendMode());
    if (angle == 0 && flip == 0) {
        SDL_RenderCopyF(r, tex, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(r, tex, nullptr, &dst, angle, &center,
                          static_cast<SDL_RendererFlip>(flip));
    }
    if (ownBlend) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++lastDrawCount;
}

}  // namespace

void WorldRenderer::OnRender(SDL_Renderer* renderer) {
    const Camera* camera = Camera::Main();
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer);
    const View view = ViewOf(camera);
    const int w = Screen::Width(), h = Screen::Height();
    lastDrawCount = 0;
    for (const SpriteView* sv : SpriteView::Sorted()) DrawOne(renderer, view, *sv, w, h);
}

void WorldRenderer::Draw(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view) {
    DrawOne(renderer, ViewOf(camera), view, Screen::Width(), Screen::Height());
}

int WorldRenderer::LastDrawCount() {
    return lastDrawCount;
}

void WorldRenderer::OnShutdown() {
    Texture::ReleaseAllUploads();
}

}  // namespace app
