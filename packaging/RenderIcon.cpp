// bix_render_icon IN.svg SIZE OUT.png: renders the scalable icon into the fixed-size PNG that
// menus without SVG support use, with the same SVG renderer the game draws its art with.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bix_render_icon IN.svg SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* image = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!image || image->w != size || image->h != size) {
        std::fprintf(stderr, "bix_render_icon: cannot render %s at %d px: %s\n", argv[1], size,
                     SDL_GetError());
        return 1;
    }
    const int status = IMG_SavePNG(image, argv[3]) == 0 ? 0 : 1;
    if (status)
        std::fprintf(stderr, "bix_render_icon: cannot write %s: %s\n", argv[3], SDL_GetError());
    SDL_FreeSurface(image);
    return status;
}
