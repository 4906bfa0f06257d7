#pragma once
// Takes the captures asked for in a frame: the frame is drawn even if nothing changed, read back
// once after every renderer has drawn, and handed to each asking service at the end of the frame.
#include <vector>

#include "platform/capture/ScreenshotService.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/scene/Handle.h"

namespace bix {

class CaptureSystem : public RuntimeSystem {
  public:
    int Order() const override { return 1000; }
    bool WantsRedraw() const override { return !Queue().empty(); }
    void OnAfterRender(SDL_Renderer* renderer) override;
    void OnEndOfFrame() override;
    void OnShutdown() override;

    static void Ask(ScreenshotService* service, bool toFile);

  private:
    struct Request {
        Handle<ScreenshotService> service;
        bool toFile = false;
        std::tm when{};
    };
    static std::vector<Request>& Queue();
    std::vector<Request> taken_;
    std::shared_ptr<SDL_Surface> frame_;
};

}  // namespace bix
