/*
 * Decodes pictures on the worker and passes them to the main thread through a shared PictureLoad.
 * Start posts the decoding and begins a task of the owner that waits for `done`, makes the texture
 * and calls the callback. The worker job and the task hold the load too, so the loader can let go
 * of it at any time after clearing `wanted`.
 */
#include "session/gallery/PictureLoader.h"

#include <SDL_image.h>

#include <utility>

#include "platform/core/Log.h"
#include "platform/runtime/LoadingWorker.h"
#include "platform/scene/Component.h"

namespace app::gallery {
namespace {

// `ready` belongs to the loader, which outlives the tasks of its owner.
Task AwaitLoad(std::shared_ptr<PictureLoad> load, const PictureLoader::Ready* ready) {
    // The frame keeps `load`; the wait holds a plain pointer: with g++ 12 a shared pointer
    // captured in the awaited expression was released twice (seen with AddressSanitizer).
    const PictureLoad* waited = load.get();
    co_await WaitUntil([waited] { return waited->done.load(); });
    if (load->pixels) load->texture = Texture::FromSurface(std::exchange(load->pixels, nullptr));
    load->finished = true;
    if (load->wanted && *ready) (*ready)(*load);
}

}  // namespace

std::shared_ptr<PictureLoad> PictureLoader::Start(Component& owner, const PictureFile& file,
                                                  bool full, const Ready* ready) {
    auto load = std::make_shared<PictureLoad>();
    load->file = file;
    LoadingWorker::Post([load, full, cache = cache_] {
        if (load->wanted) {
            if (full) {
                load->pixels = IMG_Load(load->file.path.c_str());
                if (!load->pixels)
                    Log::Error("Cannot show the picture " + load->file.path.string() + ": " +
                               IMG_GetError());
            } else if (auto thumb = cache.Get(load->file)) {
                // The load frees its own surface, while the cache's is freed by its shared
                // pointer, hence the copy.
                load->pixels = SDL_DuplicateSurface(thumb.get());
            }
            load->broken = !load->pixels;
        }
        // Set last, and for a skipped load too: it tells the main thread that `pixels` and
        // `broken` are final, and without it the waiting task would never end.
        load->done = true;
    });
    owner.StartTask(full ? "FullPicture" : "Thumbnail", AwaitLoad(load, ready));
    return load;
}

const PictureLoad& PictureLoader::Thumbnail(Component& owner, const PictureFile& file) {
    auto& slot = thumbnails_[file.path.string()];
    if (!slot) slot = Start(owner, file, false, &thumbnailReady);
    return *slot;
}

void PictureLoader::Full(Component& owner, const PictureFile& file, Ready ready) {
    // Both loads point at `fullReady_`, so the earlier one must be unwanted before the callback
    // changes, or it would report its picture to the new callback.
    if (full_) full_->wanted = false;
    fullReady_ = std::move(ready);
    full_ = Start(owner, file, true, &fullReady_);
}

void PictureLoader::KeepOnly(const std::unordered_set<std::string>& shown, size_t keep) {
    if (thumbnails_.size() <= keep) return;
    // Everything not shown goes, not just the surplus: with 41 held, 40 to keep and 12 of them
    // shown, 12 remain.
    std::erase_if(thumbnails_, [&](const auto& entry) {
        if (shown.contains(entry.first)) return false;
        entry.second->wanted = false;
        return true;
    });
}

void PictureLoader::Drop(const PictureFile& file) {
    if (auto it = thumbnails_.find(file.path.string()); it != thumbnails_.end()) {
        it->second->wanted = false;
        thumbnails_.erase(it);
    }
}

}  // namespace app::gallery
