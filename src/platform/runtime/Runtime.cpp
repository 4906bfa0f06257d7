#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/data/SceneLoading.h"
#include "platform/runtime/FramePace.h"
#include "platform/scene/Node.h"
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

// False where no GPU can be reached (Linux without a render node): OpenGL would run on the
// processor, and starting it only to find that out costs time and memory.
bool GpuReachable() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// The name of the OpenGL renderer behind `renderer` when it draws on the processor (Mesa's
// llvmpipe, softpipe or swrast), empty for a GPU or a renderer that is not OpenGL.
std::string SoftwareRasterizer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    if (std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    const std::string name = text ? reinterpret_cast<const char*>(text) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return name;
    return "";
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

bool Runtime::CreateRenderer(const std::string& video) {
    const std::string wanted = Settings::GetString("renderer", "auto");
    if (wanted != "auto" && wanted != "software" && wanted != "accelerated")
        Log::Error("The renderer setting \"" + wanted +
                   "\" is none of auto, software and accelerated: auto is used");
    // The window's own pixels are SDL's; a texture behind them would hide a software
    // renderer's work behind a GPU's, and defeat updating only what changed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::string why = "set so";
    // The dummy video driver (tests) has only the software renderer.
    if (video == "dummy") {
        why = "no display";
    } else if (wanted == "auto" && !GpuReachable()) {
        why = "no GPU";
    } else if (wanted != "software") {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_)
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        else if (const std::string gl = SoftwareRasterizer(renderer_);
                 !gl.empty() && wanted == "auto") {
            // A GPU emulated on the processor fills every pixel of every frame; the software
            // renderer on the window's pixels sends only the rectangles that changed.
            why = "no GPU (" + gl + ")";
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    software_ = !renderer_;
    if (!renderer_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Log::Error(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Info(
        "Video driver " + video + ", renderer " + (info.name ? info.name : "unknown") +
        (software_ ? ", drawing changed rectangles only (" + why + ")" : ", drawing whole frames"));
    return true;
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
    // A hidden or window-less run has no one to read a message box, which would block it.
    messageBoxes_ = video != "dummy" && !options.hidden;
    if (!CreateRenderer(video)) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
        return false;
    }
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
        lastEvent_ = std::chrono::steady_clock::now();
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
    if (!renderer_) return;
    bool whole = redraw_;
    for (auto& s : systems_) whole = whole || s->WantsRedraw();
    if (!whole && Node::VisualVersion() == drawnVersion_) return;
    redraw_ = false;
    drawnVersion_ = Node::VisualVersion();
    damage_.Reset(ScreenWidth(), ScreenHeight());
    // A GPU's frame is drawn into a buffer swapped at each present, which keeps nothing.
    if (whole || !software_) damage_.AddAll();
    for (auto& s : systems_) s->OnDamage(damage_);
    if (damage_.Empty()) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    // The systems draw the whole picture within the damage: the world renderer begins it, so a
    // clear here would fill the screen twice.
    for (auto& s : systems_) s->OnRender(renderer_, damage_);
    for (auto& s : systems_) s->OnAfterRender(renderer_);
    if (!software_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
        const auto& rects = damage_.Rects();
        if (damage_.Whole() || SDL_UpdateWindowSurfaceRects(window_, rects.data(),
                                                            static_cast<int>(rects.size())) != 0)
            SDL_UpdateWindowSurface(window_);
    }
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
    const auto origin = clock::now();
    const auto seconds = [origin](clock::time_point t) {
        return std::chrono::duration<double>(t - origin).count();
    };
    FramePace pace;
    auto last = origin;
    long long drawnBefore = framesDrawn_;
    unsigned long long seenVersion = Node::VisualVersion();
    while (!quit_) {
        const auto start = clock::now();
        Frame(std::chrono::duration<double>(start - last).count());
        last = start;
        if (manual_) continue;
        FramePace::Frame frame;
        frame.start = seconds(start);
        frame.end = seconds(clock::now());
        frame.active = framesDrawn_ != drawnBefore || Node::VisualVersion() != seenVersion ||
                       lastEvent_ >= start;
        drawnBefore = framesDrawn_;
        seenVersion = Node::VisualVersion();
        if (!frame.active) {
            TaskScheduler::Main().AddWaits(frame.waits);
            TimerService::Main().AddWaits(frame.waits);
            TweenManager::Main().AddWaits(frame.waits, Clock::Main());
        }
        const FramePace::Wait wait = pace.After(frame, Clock::Main(), targetFrameRate_);
        if (wait.seconds <= 0) continue;
        const auto before = clock::now();
        if (wait.wakeOnEvent && window_)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait.seconds * 1000)));
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(wait.seconds));
        if (wait.rest) Clock::Main().Rested(seconds(clock::now()) - seconds(before));
    }
}

}  // namespace app
