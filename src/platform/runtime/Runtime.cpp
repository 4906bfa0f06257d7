#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/core/Log.h"
#include "platform/data/SceneLoading.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Clock.h"
#include "platform/time/TimerService.h"
#include "platform/tween/TweenManager.h"

namespace app {

namespace {
std::vector<RuntimeSystems::Factory>& FactoryList() {
    static std::vector<RuntimeSystems::Factory> factories;
    return factories;
}

// A program that ends through exit() (Xlib does so when the display connection is lost) skips
// Shutdown, and the static services would be destroyed before the scenes whose components
// still hold work in them. Run after main's statics are gone only the part that needs no
// display: SDL itself may raise the same fatal error again, and exit() must not recurse.
void ReleaseAtExit() {
    Runtime::Get().ReleaseScenes();
}
}  // namespace

bool RuntimeSystems::Add(Factory factory) {
    FactoryList().push_back(std::move(factory));
    return true;
}

const std::vector<RuntimeSystems::Factory>& RuntimeSystems::Factories() {
    return FactoryList();
}

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

bool Runtime::Init(const RuntimeOptions& options) {
    if (initialized_) return true;
    SetAppIdentity(options.app);
    manual_ = options.manualClock;
    quit_ = false;
    exitStatus_ = 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL cannot start: ") + SDL_GetError());
        return false;
    }
    // With no display SDL quietly falls back to a driver that shows nothing: a program started
    // from a terminal without one would run unseen for ever.
    const std::string video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((video == "offscreen" || video == "dummy") && !options.headless &&
        !std::getenv("SDL_VIDEODRIVER")) {
        Log::Error(
            "Cannot start: no display (DISPLAY and WAYLAND_DISPLAY are unset or unreachable; "
            "SDL_VIDEODRIVER=dummy runs without one)");
        SDL_Quit();
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.app.name.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
        SDL_Quit();
        return false;
    }
    // The dummy video driver (tests) has only the software renderer.
    const bool dummy = video == "dummy";
    // A hidden or window-less run has no one to read a message box, which would block it.
    messageBoxes_ = !dummy && !options.hidden;
    renderer_ = dummy ? nullptr
                      : SDL_CreateRenderer(window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Log::Error(std::string("No renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Info("Video driver " + video + ", renderer " + (info.name ? info.name : "unknown"));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    KeepScreenOn();
    Clock::Main().Reset();
    // Made before the exit handler is registered, so exit() runs the handler while they live.
    TaskScheduler::Main();
    TweenManager::Main();
    TimerService::Main();
    Scene::Persistent();
    Log::Lines();
    static const bool exitHandler = std::atexit(ReleaseAtExit) == 0;
    if (!exitHandler) Log::Error("No exit handler: a program ending through exit() may crash");
    initialized_ = true;
    for (const auto& make : RuntimeSystems::Factories()) systems_.push_back(make());
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    for (auto& s : systems_) s->OnInit();
    redraw_ = true;
    return true;
}

void Runtime::ReleaseScenes() {
    if (!initialized_) return;
    SceneLoading::Clear();
    closeHandler_ = nullptr;
    Scene::SetActive(nullptr);
    Scene::Persistent().Clear();
    TaskScheduler::Main().Clear();
    TweenManager::Main().Clear();
    TimerService::Main().Clear();
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->OnShutdown();
    systems_.clear();
}

void Runtime::Shutdown() {
    if (!initialized_) return;
    ReleaseScenes();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
    initialized_ = false;
}

int Runtime::ScreenWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Runtime::ScreenHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Runtime::KeepScreenOn() {
    SDL_DisableScreenSaver();
}

void Runtime::SetFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    redraw_ = true;
}

bool Runtime::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Runtime::Frame(double realDelta) {
    // 1. Clock.
    Clock::Main().Advance(realDelta);
    // 2. Events.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT && (!closeHandler_ || closeHandler_())) quit_ = true;
        if (e.type == SDL_WINDOWEVENT) redraw_ = true;
        for (auto& s : systems_) s->OnEvent(e);
    }
    // 3. Pointer routing.
    for (auto& s : systems_) s->OnRoute();
    // 4. Start and Update.
    Scene& persistent = Scene::Persistent();
    persistent.StartAndUpdate();
    if (Scene* scene = Scene::Active()) scene->StartAndUpdate();
    // 5. Tasks, tweens, timers.
    TaskScheduler::Main().Step();
    TweenManager::Main().Step(Clock::Main().DeltaTime(), Clock::Main().RealDeltaTime());
    TimerService::Main().Step();
    for (auto& s : systems_) s->OnLateUpdate();
    // 6. Render.
    Render();
    // 7. End of frame.
    for (auto& s : systems_) s->OnEndOfFrame();
    persistent.FlushDestroys();
    if (Scene* scene = Scene::Active()) scene->FlushDestroys();
    SceneLoading::Poll();
}

void Runtime::Render() {
    bool wanted = redraw_ || Node::VisualVersion() != drawnVersion_;
    for (auto& s : systems_) wanted = wanted || s->WantsRedraw();
    if (!wanted || !renderer_) return;
    redraw_ = false;
    drawnVersion_ = Node::VisualVersion();
    SDL_SetRenderTarget(renderer_, nullptr);
    // The systems draw the whole picture: the world renderer begins it by clearing to the
    // camera's colour, so a clear here would fill the screen twice.
    for (auto& s : systems_) s->OnRender(renderer_);
    for (auto& s : systems_) s->OnAfterRender(renderer_);
    SDL_RenderPresent(renderer_);
    ++framesDrawn_;
}

void Runtime::ShowError(const std::string& title, const std::string& text) {
    Log::Error(title + ": " + text);
    if (messageBoxes_ &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_) != 0)
        Log::Error(std::string("The message cannot be shown: ") + SDL_GetError());
}

void Runtime::Run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!quit_) {
        const auto start = clock::now();
        Frame(std::chrono::duration<double>(start - last).count());
        last = start;
        if (manual_) continue;
        const auto budget = std::chrono::duration<double>(1.0 / targetFrameRate_);
        const auto spent = clock::now() - start;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
}

}  // namespace app
