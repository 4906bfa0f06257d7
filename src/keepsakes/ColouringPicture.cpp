#include "keepsakes/ColouringPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteView.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldRenderer.h"

namespace app {
namespace {

// Sizes in the sprite's own pixels, as the outlined look measures its border.
MaterialLook FigureLook(const char* name, float border, Color color) {
    MaterialLook look;
    look.name = name;
    look.look = Look::Outlined;
    look.border = border;
    look.borderColor = color;
    return look;
}

const MaterialLook& LineLook() {
    static const MaterialLook look = FigureLook("colouring-line", 7, Color{0, 0, 0, 1});
    return look;
}

// Half a pixel past the opaque shape: the line's inner edge starts where the fill ends.
const MaterialLook& FillLook() {
    static const MaterialLook look = FigureLook("colouring-fill", 0.5f, Color::White());
    return look;
}

// One channel of an ARGB8888 picture (shift 16 red, 8 green, 0 blue) as numbers.
std::vector<float> Channel(const SDL_Surface* s, int shift) {
    std::vector<float> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            out[static_cast<size_t>(y) * s->w + x] = static_cast<float>((row[x] >> shift) & 255);
    }
    return out;
}

// A box blur of radius 2 in two passes, so that fine texture does not become lines.
std::vector<float> Blur(const std::vector<float>& in, int w, int h) {
    std::vector<float> tmp(in.size()), out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int d = -2; d <= 2; ++d)
                sum += in[static_cast<size_t>(y) * w + std::clamp(x + d, 0, w - 1)];
            tmp[static_cast<size_t>(y) * w + x] = sum / 5;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int d = -2; d <= 2; ++d)
                sum += tmp[static_cast<size_t>(std::clamp(y + d, 0, h - 1)) * w + x];
            out[static_cast<size_t>(y) * w + x] = sum / 5;
        }
    return out;
}

}  // namespace

SurfacePtr ContourLines(const SDL_Surface* picture, int radius) {
    if (!picture) return nullptr;
    const int w = picture->w, h = picture->h;
    // Sobel on each colour channel: a sky and a meadow of one brightness still part. After the
    // blur a clean step of d levels gives about 1.6 d, so the threshold keeps steps of about 40
    // levels and more: the borders between areas, not shading.
    constexpr float kEdge = 64;
    std::vector<uint8_t> edge(static_cast<size_t>(w) * h);
    for (int shift : {16, 8, 0}) {
        const std::vector<float> v = Blur(Channel(picture, shift), w, h);
        auto at = [&](int x, int y) {
            return v[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) -
                                 at(x - 1, y - 1) - 2 * at(x - 1, y) - at(x - 1, y + 1);
                const float gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) -
                                 at(x - 1, y - 1) - 2 * at(x, y - 1) - at(x + 1, y - 1);
                if (std::hypot(gx, gy) > kEdge) edge[static_cast<size_t>(y) * w + x] = 1;
            }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                              static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            bool dark = false;
            for (int dy = -radius; dy <= radius && !dark; ++dy)
                for (int dx = -radius; dx <= radius && !dark; ++dx)
                    dark = dx * dx + dy * dy <= radius * radius && x + dx >= 0 && x + dx < w &&
                           y + dy >= 0 && y + dy < h &&
                           edge[static_cast<size_t>(y + dy) * w + x + dx];
            row[x] = dark ? 0xff000000u : 0xffffffffu;
        }
    }
    return SurfacePtr(out, SDL_FreeSurface);
}

SurfacePtr ColouringPicture(SDL_Renderer* renderer, const SpriteView* ground,
                            const std::vector<const SpriteView*>& figures) {
    const Camera* camera = Camera::Main();
    SurfacePtr groundLines;
    if (ground) {
        const SurfacePtr picture = OffscreenFrame::Render(
            renderer, Color::White(),
            [&](SDL_Renderer* r) { WorldRenderer::Draw(r, camera, *ground); });
        groundLines = ContourLines(picture.get(), 1);
        if (!groundLines) return nullptr;
    }
    // A copy: the lines' texture keeps its surface.
    Texture lines =
        groundLines ? Texture::FromSurface(SDL_DuplicateSurface(groundLines.get())) : Texture();
    const std::unordered_set<const SpriteView*> wanted(figures.begin(), figures.end());
    return OffscreenFrame::Render(renderer, Color::White(), [&](SDL_Renderer* r) {
        if (SDL_Texture* t = lines.Get()) SDL_RenderCopy(r, t, nullptr, nullptr);
        for (const SpriteView* view : SpriteView::Sorted()) {
            if (!wanted.count(view)) continue;
            WorldRenderer::DrawBorder(r, camera, *view, LineLook());
            WorldRenderer::DrawBorder(r, camera, *view, FillLook());
        }
    });
}

}  // namespace app
