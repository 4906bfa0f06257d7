/*
 * Builds the ARGB8888 pictures for outlined sprites on the CPU. The border picture colours each
 * pixel by the distance DistanceToOpaque() gives for it; the baked picture starts from that one
 * and composites the sprite on top, shifted by the pad. Both return a new surface that the caller
 * must free, and write `*pad` only on success, so check the pointer before using the pad.
 */
#include "platform/render/BorderImage.h"

#include <cmath>

#include "platform/render/AlphaTrace.h"
#include "platform/render/Material.h"

namespace app {

SDL_Surface* MakeBorderImage(const SDL_Surface* src, const MaterialLook& look, int* pad) {
    if (!src || look.look == Look::Plain) return nullptr;
    const float border = std::max(0.0f, look.border);
    // The outlined look carries an outline width too (4 by default), so it has to be zeroed for
    // everything but the selected look.
    const float outline = look.look == Look::Selected ? std::max(0.0f, look.outline) : 0.0f;
    // With border 6 and outline 4 coverage reaches 0 at distance 10.5, so p = 11 leaves room for
    // the whole soft edge.
    const int p = static_cast<int>(std::ceil(border + outline)) + 1;
    const int w = src->w + 2 * p, h = src->h + 2 * p;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const std::vector<float> dist = DistanceToOpaque(src, p);
    auto pack = [](Color c, float coverage) {
        // Clamped first, since a value above 255 would spill into the neighbouring channel once
        // shifted.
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
            // With border 6 and outline 4, d = 6.25 gives inBorder 0.25 and inOutline 1: a quarter
            // border colour, three quarters outline colour, at full coverage, so no clear seam
            // shows between the rings.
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

SDL_Surface* MakeBakedImage(const SDL_Surface* src, const MaterialLook& look, int* pad) {
    int p = 0;
    SDL_Surface* out = MakeBorderImage(src, look, &p);
    if (!out) return nullptr;
    SDL_Surface* picture =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(src), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!picture) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    // "Over" on straight alpha, as blending the two draws onto the screen would give; SDL's
    // surface blit would darken soft edges that lie over the border's clear pixels.
    for (int y = 0; y < picture->h; ++y) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                            static_cast<ptrdiff_t>(y) * picture->pitch);
        // The picture's pixel (0, 0) lands on (p, p) of the larger surface.
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                             static_cast<ptrdiff_t>(y + p) * out->pitch) +
                   p;
        for (int x = 0; x < picture->w; ++x) {
            const Uint32 s = from[x], d = to[x];
            const float sa = static_cast<float>(s >> 24) / 255.0f;
            // Leaves the border as it is under clear pixels, and keeps `oa` above zero for the
            // division in `mix`.
            if (sa <= 0) continue;
            const float da = static_cast<float>(d >> 24) / 255.0f;
            const float oa = sa + da * (1 - sa);
            auto mix = [&](int shift) {
                const float sc = static_cast<float>((s >> shift) & 0xff);
                const float dc = static_cast<float>((d >> shift) & 0xff);
                // Source alpha 128 over an opaque pixel gives oa = 1, and channel values 200 over
                // 100 give 150.
                return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa))
                       << shift;
            };
            to[x] = static_cast<Uint32>(std::lround(oa * 255.0f)) << 24 | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_FreeSurface(picture);
    *pad = p;
    return out;
}

}  // namespace app
