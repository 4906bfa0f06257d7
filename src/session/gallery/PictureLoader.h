#pragma once
// Pictures decoded for the gallery on the loading worker, never on the main thread: the
// thumbnails of the cells in view (through the thumbnail cache) and the one picture shown full
// screen. A load that is no longer wanted when the worker reaches it is skipped. Textures are
// kept only for the pictures in view and a few beyond.
#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/Texture.h"
#include "session/gallery/PictureFiles.h"
#include "session/gallery/ThumbnailCache.h"

namespace app {
class Component;
}

namespace app::gallery {

struct PictureLoad {
    PictureFile file;
    std::atomic<bool> wanted{true}, done{false};
    /// Decoded by the worker, taken by the main thread: a texture is made, uploaded and freed
    /// only there, since the renderer belongs to it.
    SDL_Surface* pixels = nullptr;
    Texture texture;
    bool broken = false;
    /// Main thread: the texture is made (or the picture found broken).
    bool finished = false;
    ~PictureLoad() { SDL_FreeSurface(pixels); }
};

class PictureLoader {
  public:
    using Ready = std::function<void(const PictureLoad&)>;
    explicit PictureLoader(ThumbnailCache cache) : cache_(std::move(cache)) {}

    /// Runs on the main thread for every thumbnail made.
    Ready thumbnailReady;

    /// The thumbnail load of `file`, started now (a task of `owner` waits for it) unless it
    /// was already asked for.
    const PictureLoad& Thumbnail(Component& owner, const PictureFile& file);
    /// Starts decoding `file` at full size; `ready` runs on the main thread when done. A later
    /// call makes the earlier load unwanted.
    void Full(Component& owner, const PictureFile& file, Ready ready);
    /// Forgets the thumbnails of pictures not in `shown` once more than `keep` are held; loads
    /// not yet made are skipped.
    void KeepOnly(const std::unordered_set<std::string>& shown, size_t keep);
    /// Forgets one picture (deleted).
    void Drop(const PictureFile& file);
    const ThumbnailCache& Cache() const { return cache_; }
    size_t Held() const { return thumbnails_.size(); }

  private:
    std::shared_ptr<PictureLoad> Start(Component& owner, const PictureFile& file, bool full,
                                       const Ready* ready);
    ThumbnailCache cache_;
    std::unordered_map<std::string, std::shared_ptr<PictureLoad>> thumbnails_;
    std::shared_ptr<PictureLoad> full_;
    Ready fullReady_;
};

}  // namespace app::gallery
