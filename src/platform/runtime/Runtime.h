#pragma once
// The runtime: the window and renderer, the frame loop and its fixed order of steps.
//   1 advance the clock   2 poll events   3 route the pointer   4 Start and Update
//   5 tasks, tweens, timers   6 render (only when something visible changed)
//   7 captures, deferred destroys, scene activation   8 pace to the target frame rate
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AppIdentity.h"
#include "platform/runtime/DamageRegion.h"
#include "platform/runtime/RuntimeSystem.h"

namespace app {

struct RuntimeOptions {
    /// The program's name and environment prefix; Init makes it the current identity (a program
    /// that reads paths or settings before Init sets it first with SetAppIdentity).
    AppIdentity app;
    int width = 1280;  ///< window size in pixels
    int height = 720;
    bool fullscreen = false;
    /// Tests: no pacing, the caller steps frames with a delta of its choice.
    bool manualClock = false;
    /// Hidden window (render tests read pixels back instead).
    bool hidden = false;
    /// Accept SDL's drivers that show nothing (dummy, offscreen) though SDL_VIDEODRIVER does not
    /// name them: for work that needs no window. Otherwise Init refuses them.
    bool headless = false;
};

class Runtime {
  public:
    static Runtime& Get();

    /// Starts SDL, opens the window and renderer and makes the systems. False on failure.
    bool Init(const RuntimeOptions& options);
    void Shutdown();
    /// The first half of Shutdown: every scene with its components, then the services and the
    /// systems; the window and SDL stay.
    void ReleaseScenes();
    bool Initialized() const { return initialized_; }

    /// Runs frames until Quit, pacing to the target frame rate.
    void Run();
    /// One frame that lasted `realDelta` seconds.
    void Frame(double realDelta);
    /// Ends the frame loop; `status` becomes the program's exit status (the highest one asked).
    void Quit(int status = 0) {
        quit_ = true;
        if (status > exitStatus_) exitStatus_ = status;
    }
    /// Asked when the window is closed or the process is told to end (SIGTERM): true quits
    /// now, false leaves quitting to the handler (it calls Quit when it is ready). None: quit.
    void SetCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }
    bool QuitRequested() const { return quit_; }
    /// Logs the error and shows it in a message box over the window (waiting until it is
    /// closed); a hidden or window-less run only logs it.
    void ShowError(const std::string& title, const std::string& text);
    int ExitStatus() const { return exitStatus_; }

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    /// Drawable size in pixels.
    int ScreenWidth() const;
    int ScreenHeight() const;
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    /// Keeps the screen from dimming or locking while the game runs.
    void KeepScreenOn();
    void SetFullscreen(bool on);
    bool Fullscreen() const;
    /// Draw the next frame even if nothing visible changed.
    void RequestRedraw() { redraw_ = true; }
    /// Frames drawn since start (a still scene stops counting up).
    long long FramesDrawn() const { return framesDrawn_; }
    /// True when frames are drawn by the software renderer into the window's own pixels, and
    /// only the rectangles that changed are drawn and sent to the screen. Chosen at start by
    /// the setting "renderer": "auto" (the default: software where OpenGL runs on the
    /// processor), "software" or "accelerated".
    bool SoftwareRendering() const { return software_; }
    /// What the last drawn frame drew.
    const DamageRegion& LastDamage() const { return damage_; }

    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

  private:
    bool CreateRenderer(const std::string& video);
    void Render();

    bool initialized_ = false, quit_ = false, redraw_ = true, manual_ = false, software_ = false;
    int exitStatus_ = 0;
    bool messageBoxes_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int targetFrameRate_ = 60;
    unsigned long long drawnVersion_ = 0;
    DamageRegion damage_;
    long long framesDrawn_ = 0;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;
    std::function<bool()> closeHandler_;
};

}  // namespace app
