#pragma once
// Thumbnails of the pictures at the size of a chooser card's picture, kept as PNG files in the
// cache folder under a name made from the picture's path, size and modification time: a
// changed picture gets a new thumbnail, and an unchanged one is decoded only once. Safe to use
// from the loading worker; nothing here touches the renderer.
#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "session/gallery/PictureFiles.h"

namespace app::gallery {

class ThumbnailCache {
  public:
    static constexpr int kWidth = 356, kHeight = 242;

    /// Thumbnails in `folder` (made when the first one is written).
    explicit ThumbnailCache(std::filesystem::path folder);
    /// The cache of the game: <cache folder>/thumbnails.
    static std::filesystem::path DefaultFolder();

    /// The cached file for `picture` as it was listed.
    std::filesystem::path FileFor(const PictureFile& picture) const;
    /// The thumbnail (ARGB8888, kWidth x kHeight, the middle of the picture with the card's
    /// shape): read from the cache, else made from the picture and kept. Null, with an error
    /// line, when the picture cannot be decoded.
    std::shared_ptr<SDL_Surface> Get(const PictureFile& picture) const;
    /// Removes the cached thumbnail of `picture` as it was listed.
    void Forget(const PictureFile& picture) const;
    /// Thumbnails made from pictures (not read from the cache) since this cache was made.
    int Made() const { return made_->load(); }

  private:
    std::filesystem::path folder_;
    std::shared_ptr<std::atomic<int>> made_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace app::gallery
