#include "platform/capture/CaptureSystem.h"

#include "platform/core/Log.h"

namespace bix {
namespace {
const bool registered = RuntimeSystems::Register<CaptureSystem>();

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}
}  // namespace

std::vector<CaptureSystem::Request>& CaptureSystem::Queue() {
    static std::vector<Request> queue;
    return queue;
}

void CaptureSystem::Ask(ScreenshotService* service, bool toFile) {
    Queue().push_back({Handle<ScreenshotService>(service), toFile, LocalNow()});
}

void CaptureSystem::OnAfterRender(SDL_Renderer* renderer) {
    if (Queue().empty()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) != 0) {
        Log::Error(std::string("The frame cannot be read back: ") + SDL_GetError());
        if (s) SDL_FreeSurface(s);
        s = nullptr;
    }
    frame_.reset(s, SDL_FreeSurface);
    taken_ = std::move(Queue());
    Queue().clear();
}

void CaptureSystem::OnEndOfFrame() {
    auto taken = std::move(taken_);
    taken_.clear();
    auto frame = std::move(frame_);
    for (const auto& r : taken)
        if (ScreenshotService* service = r.service.Get())
            service->Deliver({frame, r.when}, r.toFile);
}

void CaptureSystem::OnShutdown() {
    Queue().clear();
    taken_.clear();
    frame_.reset();
}

}  // namespace bix
