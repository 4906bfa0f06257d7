#pragma once
// Takes the captures asked for in a frame: the frame is drawn even if nothing changed and read
// back once between the world and the interface (Order 150: after the world renderer's 100,
// before the interface's 200) and once after everything, as the requests need; each asking
// service gets its frame at the end of the frame.
#include <vector>

#include "platform/capture/ScreenshotService.h"
#include "platform/core/Handle.h"
#include "platform/runtime/RuntimeSystem.h"

namespace app {

class CaptureSystem : public RuntimeSystem {
  public:
    int Order() const override { return 150; }
    bool WantsRedraw() const override { return !Queue().empty(); }
    void OnRender(SDL_Renderer* renderer, const DamageRegion&) override;
    void OnAfterRender(SDL_Renderer* renderer) override;
    void OnEndOfFrame() override;
    void OnShutdown() override;

    static void Ask(ScreenshotService* service, CaptureUse use, bool withInterface);

  private:
    struct Request {
        Handle<ScreenshotService> service;
        CaptureUse use = CaptureUse::Keep;
        bool withInterface = false;
        std::tm when{};
        std::shared_ptr<SDL_Surface> frame;
    };
    static std::vector<Request>& Queue();
    /// Reads the frame as drawn so far into the waiting requests of that kind.
    void Take(SDL_Renderer* renderer, bool withInterface);
    std::vector<Request> taken_;
};

}  // namespace app
