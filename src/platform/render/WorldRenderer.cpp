#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteView.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace app {
namespace {

[[maybe_unused]] const bool registered = RuntimeSystems::Register<WorldRenderer>();
int lastDrawCount = 0;
long long worldDraws = 0;

// The world as last drawn, kept in a texture of the screen's size: a frame whose world is
// unchanged (only the interface moves, a pulse or a note) copies it instead of drawing every
// sprite again.
struct Layer {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t drawn = 0;  // the world's fingerprint when it was drawn
    bool valid = false;
    void Release() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        valid = false;
    }
} layer;

// Everything the world pass draws from, mixed into one number: each view in order with its
// picture, look, tint, flip and placement, the camera's view, the screen and the background.
class Fingerprint {
  public:
    void Add(std::uint64_t v) {
        h_ ^= v + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdULL;
    }
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void Add(const void* p) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    std::uint64_t Value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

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

// `only`: the border picture of that look alone, in place of the view's own look.
void DrawOne(SDL_Renderer* r, const View& view, const SpriteView& sv, int screenW, int screenH,
             const MaterialLook* only = nullptr) {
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
    const MaterialLook& look = only ? *only : sv.material.Look();
    const bool ownBlend = look.blend != Blend::Normal;
    if (look.look != Look::Plain) {
        // An untinted, opaque view draws its look in one baked texture; a tint or a fade must
        // reach the picture alone, so such a view draws the border and the picture apart.
        const bool baked = !only && !ownBlend && sv.color == Color::White();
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
            if (baked || only) {
                ++lastDrawCount;
                return;
            }
        }
    }
    if (only) return;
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

namespace {

std::uint64_t WorldFingerprint(const View& view, const Color& bg, int w, int h,
                               const std::vector<SpriteView*>& views) {
    Fingerprint f;
    f.Add(view.center.x);
    f.Add(view.center.y);
    f.Add(view.ppu);
    f.Add(bg);
    f.Add(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
    for (const SpriteView* sv : views) {
        const Node& node = sv->node();
        const Vec3 pos = node.Position(), scale = node.LossyScale();
        f.Add(sv);
        f.Add(&sv->sprite.Reference());  // one per loaded sprite
        f.Add(&sv->material.Look());
        f.Add(sv->color);
        f.Add(static_cast<std::uint64_t>(sv->flipX));
        f.Add(pos.x);
        f.Add(pos.y);
        f.Add(scale.x);
        f.Add(scale.y);
        f.Add(node.Rotation());
    }
    return f.Value();
}

void DrawViews(SDL_Renderer* renderer, const View& view, const Color& bg, int w, int h,
               const std::vector<SpriteView*>& views) {
    SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer);
    lastDrawCount = 0;
    ++worldDraws;
    for (const SpriteView* sv : views) DrawOne(renderer, view, *sv, w, h);
}

}  // namespace

void WorldRenderer::OnRender(SDL_Renderer* renderer) {
    DrawWorld(renderer);
}

void WorldRenderer::DrawWorld(SDL_Renderer* renderer) {
    const Camera* camera = Camera::Main();
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    const View view = ViewOf(camera);
    const int w = Screen::Width(), h = Screen::Height();
    const std::vector<SpriteView*>& views = SpriteView::Sorted();
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    // Only the window's own frame keeps a layer; a pass into another target draws directly.
    if (target || outW != w || outH != h) {
        DrawViews(renderer, view, bg, w, h, views);
        return;
    }
    if (layer.renderer != renderer || layer.w != w || layer.h != h) {
        layer.Release();
        layer.renderer = renderer;
        layer.w = w;
        layer.h = h;
        layer.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (layer.texture) SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
    }
    if (!layer.texture) {
        DrawViews(renderer, view, bg, w, h, views);
        return;
    }
    const std::uint64_t now = WorldFingerprint(view, bg, w, h, views);
    if (!layer.valid || layer.drawn != now) {
        SDL_SetRenderTarget(renderer, layer.texture);
        DrawViews(renderer, view, bg, w, h, views);
        SDL_SetRenderTarget(renderer, nullptr);
        layer.drawn = now;
        layer.valid = true;
    }
    SDL_RenderCopy(renderer, layer.texture, nullptr, nullptr);
}

long long WorldRenderer::WorldDraws() {
    return worldDraws;
}

void WorldRenderer::Draw(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view) {
    DrawOne(renderer, ViewOf(camera), view, Screen::Width(), Screen::Height());
}

void WorldRenderer::DrawBorder(SDL_Renderer* renderer, const Camera* camera, const SpriteView& view,
                               const MaterialLook& look) {
    if (look.look != Look::Plain)
        DrawOne(renderer, ViewOf(camera), view, Screen::Width(), Screen::Height(), &look);
}

int WorldRenderer::LastDrawCount() {
    return lastDrawCount;
}

void WorldRenderer::OnShutdown() {
    layer.Release();
    layer.renderer = nullptr;
    Texture::ReleaseAllUploads();
}

}  // namespace app
