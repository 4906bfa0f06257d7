/*
 * Carries a capture from Ask to the service's Deliver. Ask queues a request, and a waiting queue
 * makes the frame redraw. Take then reads the renderer back at one of two moments, before the
 * interface or after it, and moves the matching requests to taken_; OnEndOfFrame delivers them.
 * Requests hold handles, not pointers, since a service may be destroyed in between.
 */
#include "platform/capture/CaptureSystem.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace app {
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
    // Never freed: a scene torn down on exit() still reaches it.
    static auto* queue = new std::vector<Request>;
    return *queue;
}

void CaptureSystem::Ask(ScreenshotService* service, CaptureUse use, bool withInterface) {
    Queue().push_back(
        {Handle<ScreenshotService>(service), use, withInterface, LocalNow(), nullptr});
}

void CaptureSystem::OnRender(SDL_Renderer* renderer, const DamageRegion&) {
    Take(renderer, false);
}
void CaptureSystem::OnAfterRender(SDL_Renderer* renderer) {
    Take(renderer, true);
}

void CaptureSystem::Take(SDL_Renderer* renderer, bool withInterface) {
    auto& queue = Queue();
    const auto wanted = [&](const Request& r) { return r.withInterface == withInterface; };
    if (std::none_of(queue.begin(), queue.end(), wanted)) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) != 0) {
        Log::Error(std::string("The frame cannot be read back: ") + SDL_GetError());
        if (s) SDL_FreeSurface(s);
        s = nullptr;
    }
    // One surface serves the requests of this kind. After a failed read it is null and still
    // handed on, so that the service hears of the failure.
    std::shared_ptr<SDL_Surface> frame(s, SDL_FreeSurface);
    for (auto& r : queue)
        if (wanted(r)) {
            r.frame = frame;
            taken_.push_back(std::move(r));
        }
    // Requests whose service is gone leave too, or they would keep WantsRedraw true.
    std::erase_if(queue, [&](const Request& r) { return !r.service.Get() || wanted(r); });
}

void CaptureSystem::OnEndOfFrame() {
    auto taken = std::move(taken_);
    taken_.clear();
    // Looked up per request: an earlier Deliver runs callbacks that may destroy a later service.
    for (const auto& r : taken)
        if (ScreenshotService* service = r.service.Get())
            service->Deliver({r.frame, r.when}, r.use);
}

void CaptureSystem::OnShutdown() {
    Queue().clear();
    taken_.clear();
}

}  // namespace app
