#pragma once
// Pictures as the game names them, written into a folder for the gallery to find: picture i is
// taken i minutes after a fixed moment, so the newest is the last written. Each is one flat
// colour with a lighter band whose height tells pictures apart on a screenshot.
#include <SDL.h>
#include <SDL_image.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/capture/ScreenshotService.h"
#include "session/gallery/PictureFiles.h"

namespace app::test {

inline std::filesystem::path PictureName(int i, int width = 640, int height = 360) {
    std::time_t t = 1767225600 + static_cast<std::time_t>(i) * 60;  // 2026-01-01 00:00 UTC
    std::tm when{};
    gmtime_r(&t, &when);
    return ScreenshotService::FileName(gallery::kPicturePattern, width, height, when) +
           ScreenshotService::kExtension;
}

/// Writes picture `i` into `folder`; its path.
inline std::filesystem::path WritePicture(const std::filesystem::path& folder, int i,
                                          int width = 640, int height = 360) {
    std::filesystem::create_directories(folder);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint8 r = static_cast<Uint8>(60 + (i * 53) % 180),
                g = static_cast<Uint8>(60 + (i * 97) % 180),
                b = static_cast<Uint8>(60 + (i * 29) % 180);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    const SDL_Rect band{0, height / 4, width, 10 + (i % 10) * height / 20};
    SDL_FillRect(s, &band, SDL_MapRGB(s->format, 250, 250, 240));
    const std::filesystem::path file = folder / PictureName(i, width, height);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return file;
}

/// Pictures 0 .. count-1; their paths in the order written (oldest first).
inline std::vector<std::filesystem::path> WritePictures(const std::filesystem::path& folder,
                                                        int count) {
    std::vector<std::filesystem::path> out;
    for (int i = 0; i < count; ++i) out.push_back(WritePicture(folder, i));
    return out;
}

}  // namespace app::test
