#include "platform/render/BorderImage.h"

#include <cmath>

#include "platform/render/AlphaTrace.h"
#include "platform/render/Material.h"

namespace bix {

SDL_Surface* MakeBorderImage(const SDL_Surface* src, const MaterialLook& look, int* pad) {
    if (!src || look.look == Look::Plain) return nullptr;
    const float border = std::max(0.0f, look.border);
    const float outline = look.look == Look::Selected ? std::max(0.0f, look.outline) : 0.0f;
    const int p = static_cast<int>(std::ceil(border + outline)) + 1;
    const int w = src->w + 2 * p, h = src->h + 2 * p;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const std::vector<float> dist = DistanceToOpaque(src, p);
    auto pack = [](Color c, float coverage) {
        auto byte = [](float v) { return static_cast<Uint32>(std::lround(Clamp01(v) * 255.0f)); };
        return byte(c.a * coverage) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                              static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            const float d = dist[static_cast<size_t>(y) * w + x];
            // Soft edges: coverage falls from 1 to 0 over the last pixel of each ring.
            const float inBorder = Clamp01(border + 0.5f - d);
            const float inOutline = Clamp01(border + outline + 0.5f - d);
            if (outline > 0 && inBorder < 1.0f) {
                row[x] = inBorder > 0
                             ? pack(Color{Lerp(look.outlineColor.r, look.borderColor.r, inBorder),
                                          Lerp(look.outlineColor.g, look.borderColor.g, inBorder),
                                          Lerp(look.outlineColor.b, look.borderColor.b, inBorder),
                                          Lerp(look.outlineColor.a, look.borderColor.a, inBorder)},
                                    inOutline)
                             : pack(look.outlineColor, inOutline);
            } else {
                row[x] = pack(look.borderColor, inBorder);
            }
        }
    }
    *pad = p;
    return out;
}

}  // namespace bix
