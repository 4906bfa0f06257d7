#pragma once
// Copies a picture onto the current target, tinted, turned and flipped. With the software
// renderer an upright picture drawn at another size is drawn from a copy scaled once to the
// exact pixels it covers: SDL's scaled copy, clipped to a part of the screen, shifts the
// picture by up to a pixel against the whole copy (a seam where a frame redraws a part), and a
// still picture is then not scaled again every time it is drawn.
#include <SDL.h>

namespace app {

class Texture;

struct PictureStyle {
    SDL_Color mod{255, 255, 255, 255};  ///< colour and alpha multiplied in
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    double angle = 0;  ///< degrees clockwise on screen, about `centre` within dst
    SDL_FPoint centre{0, 0};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

/// Draws `picture` (or its part `source`) over `dst`.
void CopyPicture(SDL_Renderer* renderer, const Texture& picture, const SDL_Rect* source,
                 const SDL_FRect& dst, const PictureStyle& style);

}  // namespace app
