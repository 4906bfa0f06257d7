/*
 * Draws one picture with a style's colour, alpha, blend, angle and flip. Under software rendering
 * an upright picture is snapped to whole pixels and copied one to one, from a scaled texture when
 * the sizes differ. Other cases, and a scaled texture that cannot be had, go through SDL's float
 * copies.
 */
#include "platform/render/PictureCopy.h"

#include <cmath>

#include "platform/render/Texture.h"
#include "platform/runtime/Runtime.h"

namespace app {
namespace {

void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* source, const PictureStyle& style,
          const auto& draw) {
    // Colour and alpha stay on the texture afterwards, so both are set for every draw.
    SDL_SetTextureColorMod(t, style.mod.r, style.mod.g, style.mod.b);
    SDL_SetTextureAlphaMod(t, style.mod.a);
    // Textures are shared between draws: a blend mode of its own is set for this one only.
    if (style.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(t, style.blend);
    draw(r, t, source);
    if (style.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

}  // namespace

void CopyPicture(SDL_Renderer* r, const Texture& picture, const SDL_Rect* source,
                 const SDL_FRect& dst, const PictureStyle& style) {
    const bool upright = style.angle == 0 && style.flip == SDL_FLIP_NONE;
    if (upright && Runtime::Get().SoftwareRendering()) {
        const int x0 = static_cast<int>(std::lround(dst.x));
        const int y0 = static_cast<int>(std::lround(dst.y));
        // Rounds both edges rather than the size, so pictures that share an edge meet without a
        // gap: x 10.4 and width 5.2 cover pixels 10 to 15, six wide.
        const SDL_Rect exact{x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0,
                             static_cast<int>(std::lround(dst.y + dst.h)) - y0};
        if (exact.w <= 0 || exact.h <= 0) return;
        const bool same = source ? source->w == exact.w && source->h == exact.h
                                 : picture.Width() == exact.w && picture.Height() == exact.h;
        SDL_Texture* t = same ? picture.Get() : picture.GetScaled(source, exact.w, exact.h);
        if (t) {
            // A scaled texture is drawn whole, as `source` was already applied in making it.
            Copy(r, t, same ? source : nullptr, style,
                 [&](SDL_Renderer* rr, SDL_Texture* tt, const SDL_Rect* src) {
                     SDL_RenderCopy(rr, tt, src, &exact);
                 });
            return;
        }
    }
    SDL_Texture* t = picture.Get();
    if (!t) return;
    Copy(r, t, source, style, [&](SDL_Renderer* rr, SDL_Texture* tt, const SDL_Rect* src) {
        if (upright)
            SDL_RenderCopyF(rr, tt, src, &dst);
        else
            SDL_RenderCopyExF(rr, tt, src, &dst, style.angle, &style.centre, style.flip);
    });
}

}  // namespace app
