#pragma once
// A part of the runtime that takes its turn at fixed steps of every frame (rendering, input,
// audio, HTTP, capture). Systems register themselves next to their own code:
//   static const bool registered = RuntimeSystems::Register<MySystem>();
// and the runtime makes one of each when it starts, in ascending `Order()`.
#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

namespace app {

class DamageRegion;

class RuntimeSystem {
  public:
    virtual ~RuntimeSystem() = default;
    /// Lower runs first at every step.
    virtual int Order() const { return 0; }
    /// After the window and renderer exist (the renderer may be null without video).
    virtual void OnInit() {}
    /// Step 2: every SDL event of the frame.
    virtual void OnEvent(const SDL_Event&) {}
    /// Step 3: after the events of the frame, before Start and Update (pointer routing).
    virtual void OnRoute() {}
    /// Step 5, after tasks, tweens and timers (network polling and the like).
    virtual void OnLateUpdate() {}
    /// Step 6, first, on frames where something visible may have changed: adds the screen
    /// rectangles where this system's picture changed since the last drawn frame.
    virtual void OnDamage(DamageRegion&) {}
    /// Step 6: draws into the renderer, within `damage` (elsewhere the window keeps the last
    /// frame's pixels); only called when the damage is not empty.
    virtual void OnRender(SDL_Renderer*, const DamageRegion&) {}
    /// Step 6, after every OnRender and before the picture is presented (captures).
    virtual void OnAfterRender(SDL_Renderer*) {}
    /// Step 7: before deferred destroys and scene activation.
    virtual void OnEndOfFrame() {}
    /// True when this system needs the next frame drawn whole even if the scene did not change.
    virtual bool WantsRedraw() const { return false; }
    virtual void OnShutdown() {}
};

class RuntimeSystems {
  public:
    using Factory = std::function<std::unique_ptr<RuntimeSystem>()>;
    static bool Add(Factory factory);
    template <class T>
    static bool Register() {
        return Add([] { return std::make_unique<T>(); });
    }
    static const std::vector<Factory>& Factories();
};

}  // namespace app
