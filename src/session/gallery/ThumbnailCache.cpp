/*
 * Turns a listed picture into a small surface, from a PNG kept earlier if one fits, else by
 * decoding, cropping and scaling the picture and writing the result for next time. Get and Forget
 * both find the kept file through FileFor, so they agree only when given the same path, size and
 * time. Surfaces travel as shared pointers that free them.
 */
#include "session/gallery/ThumbnailCache.h"

#include <SDL_image.h>
#include <openssl/evp.h>

#include <cstdio>
#include <string>

#include "platform/capture/ScreenshotService.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/ui/TextureWidget.h"

namespace app::gallery {
namespace fs = std::filesystem;
namespace {

std::shared_ptr<SDL_Surface> Own(SDL_Surface* s) {
    return std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
}

std::shared_ptr<SDL_Surface> LoadArgb(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return Own(argb);
}

// The middle of the picture with the thumbnail's shape, scaled to the thumbnail's size.
std::shared_ptr<SDL_Surface> Shrink(SDL_Surface* picture) {
    SDL_Rect from = TextureWidget::CentreCrop(
        picture->w, picture->h,
        {static_cast<float>(ThumbnailCache::kWidth), static_cast<float>(ThumbnailCache::kHeight)});
    // The same format as LoadArgb gives, since SDL_SoftStretchLinear wants both surfaces alike.
    auto thumb = Own(SDL_CreateRGBSurfaceWithFormat(
        0, ThumbnailCache::kWidth, ThumbnailCache::kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!thumb || SDL_SoftStretchLinear(picture, &from, thumb.get(), nullptr) != 0) return nullptr;
    return thumb;
}

}  // namespace

ThumbnailCache::ThumbnailCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path ThumbnailCache::DefaultFolder() {
    return Paths::Cache() / "thumbnails";
}

fs::path ThumbnailCache::FileFor(const PictureFile& picture) const {
    // The line breaks keep the parts apart: size 12 with time 3 must not give the same key as size
    // 1 with time 23.
    const std::string key = picture.path.string() + '\n' + std::to_string(picture.size) + '\n' +
                            std::to_string(picture.modified.time_since_epoch().count());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha1(), nullptr);
    std::string name;
    for (unsigned int i = 0; i < length; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        name += hex;
    }
    return folder_ / (name + ".png");
}

std::shared_ptr<SDL_Surface> ThumbnailCache::Get(const PictureFile& picture) const {
    const fs::path file = FileFor(picture);
    std::error_code ec;
    if (fs::exists(file, ec))
        if (auto kept = LoadArgb(file); kept && kept->w == kWidth && kept->h == kHeight)
            return kept;
    auto full = LoadArgb(picture.path);
    if (!full) {
        Log::Error("Cannot show the picture " + picture.path.string() + ": " + IMG_GetError());
        return nullptr;
    }
    auto thumb = Shrink(full.get());
    if (!thumb) return nullptr;
    // Copies of the cache share this counter, so thumbnails made through the copy in a loader's
    // worker job count here too.
    ++*made_;
    ScreenshotService::WritePng(CapturedImage{thumb, {}}, file);
    return thumb;
}

void ThumbnailCache::Forget(const PictureFile& picture) const {
    std::error_code ec;
    // The name comes from the listed values, so the picture itself may already be deleted.
    fs::remove(FileFor(picture), ec);
}

}  // namespace app::gallery
