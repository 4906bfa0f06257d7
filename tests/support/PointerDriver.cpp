/*
 * Turns pointer gestures into SDL mouse or touch events and reads the drawn picture back. Gestures
 * are built from a few steps that queue events through one function and then run a frame. That
 * function converts the coordinates and remembers the last point, which a later release reuses.
 * World points and node paths are first resolved to screen points, so they take the same route.
 */
#include "support/PointerDriver.h"

#include <SDL_image.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/LayoutRect.h"

namespace app::test {

void PointerDriver::Frame() {
    Runtime::Get().Frame(dt_);
}

void PointerDriver::Push(Uint32 type, Vec2 screen) {
    Runtime& rt = Runtime::Get();
    int ww = 0, wh = 0, dw = rt.ScreenWidth(), dh = rt.ScreenHeight();
    SDL_GetWindowSize(rt.Window(), &ww, &wh);
    // Scales from screen pixels to window units, which can differ on a dense display, and flips y
    // because SDL counts from the top. With a 1280x720 screen in a 640x360 window, (320, 180)
    // becomes (160, 270).
    const float wx = screen.x * static_cast<float>(ww) / static_cast<float>(dw);
    const float wy =
        (static_cast<float>(dh) - screen.y) * static_cast<float>(wh) / static_cast<float>(dh);
    SDL_Event e{};
    // Callers name mouse event types in either mode; here they become finger events, and whatever
    // is neither down nor up counts as motion.
    if (kind_ == Touch) {
        e.type = type == SDL_MOUSEBUTTONDOWN ? SDL_FINGERDOWN
                 : type == SDL_MOUSEBUTTONUP ? SDL_FINGERUP
                                             : SDL_FINGERMOTION;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.x = wx / static_cast<float>(ww);
        e.tfinger.y = wy / static_cast<float>(wh);
        // The delta is taken from the previous point, so at_ may only be updated once the event is
        // built.
        e.tfinger.dx = (screen.x - at_.x) / static_cast<float>(dw);
        e.tfinger.dy = -(screen.y - at_.y) / static_cast<float>(dh);
        e.tfinger.pressure = 1;
    } else if (type == SDL_MOUSEMOTION) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(rt.Window());
        e.motion.x = static_cast<Sint32>(wx);
        e.motion.y = static_cast<Sint32>(wy);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.type = type;
        e.button.windowID = SDL_GetWindowID(rt.Window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(wx);
        e.button.y = static_cast<Sint32>(wy);
    }
    SDL_PushEvent(&e);
    at_ = screen;
}

void PointerDriver::Press(Vec2 screen) {
    // The motion comes first so that the pointer is already at the point when the button goes
    // down; one frame reads both.
    Push(SDL_MOUSEMOTION, screen);
    Push(SDL_MOUSEBUTTONDOWN, screen);
    Frame();
}

void PointerDriver::MoveTo(Vec2 screen) {
    Push(SDL_MOUSEMOTION, screen);
    Frame();
}

void PointerDriver::Release() {
    Push(SDL_MOUSEBUTTONUP, at_);
    Frame();
}

void PointerDriver::ReleaseAt(Vec2 screen) {
    Push(SDL_MOUSEMOTION, screen);
    Push(SDL_MOUSEBUTTONUP, screen);
    Frame();
}

void PointerDriver::Click(Vec2 screen) {
    Press(screen);
    Release();
}

void PointerDriver::Drag(Vec2 from, Vec2 to, int steps) {
    Press(from);
    // Starts at 1 because the press already stands at `from`, and the last step lands exactly on
    // `to`, where the release happens. From x 0 to 100 in 10 steps the moves go to 10, 20 and so
    // on up to 100, making 12 frames with press and release.
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release();
}

void PointerDriver::Hold(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

void PointerDriver::Wheel(Vec2 screen, Vec2 steps) {
    Push(SDL_MOUSEMOTION, screen);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(Runtime::Get().Window());
    // The whole-number fields drop any fraction while the precise ones keep it: a step of 0.5
    // gives y 0 and preciseY 0.5.
    e.wheel.x = static_cast<Sint32>(steps.x);
    e.wheel.y = static_cast<Sint32>(steps.y);
    e.wheel.preciseX = steps.x;
    e.wheel.preciseY = steps.y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    Frame();
}

Vec2 PointerDriver::WorldToScreen(Vec2 world) {
    const Camera* cam = Camera::Main();
    // Without a main camera the world point is passed through as a screen point.
    return cam ? cam->WorldToScreenPoint(Vec3(world)).xy() : world;
}

void PointerDriver::PressWorld(Vec2 world) {
    Press(WorldToScreen(world));
}
void PointerDriver::MoveToWorld(Vec2 world) {
    MoveTo(WorldToScreen(world));
}
void PointerDriver::ClickWorld(Vec2 world) {
    Click(WorldToScreen(world));
}
void PointerDriver::DragWorld(Vec2 from, Vec2 to, int steps) {
    // Both ends are projected before the press, so a camera that moves during the drag does not
    // bend the path.
    Drag(WorldToScreen(from), WorldToScreen(to), steps);
}

bool PointerDriver::NodeScreenCenter(const std::string& path, Vec2& out) {
    // The active scene is searched first, so it wins when the persistent scene has a node at the
    // same path.
    Node* node = Scene::Active() ? Scene::Active()->Find(path) : nullptr;
    if (!node) node = Scene::Persistent().Find(path);
    if (!node) return false;
    if (const LayoutRect* rect = node->GetComponent<LayoutRect>()) {
        const Rect r = rect->ScreenRect();
        out = {r.x + r.w / 2, r.y + r.h / 2};
        return true;
    }
    if (const SpriteView* sv = node->GetComponent<SpriteView>(); sv && sv->sprite) {
        // The bounds are in the node's own space, and their centre need not be its origin, so the
        // centre goes through the node's transform before it is projected.
        const Rect b = sv->sprite.LocalBounds();
        out = WorldToScreen(node->TransformPoint(Vec3(b.x + b.w / 2, b.y + b.h / 2)).xy());
        return true;
    }
    out = WorldToScreen(node->Position().xy());
    return true;
}

bool PointerDriver::ClickButton(const std::string& path) {
    Vec2 at;
    if (!NodeScreenCenter(path, at)) return false;
    Click(at);
    return true;
}

bool Rgba::Near(Rgba o, int t) const {
    return std::abs(r - o.r) <= t && std::abs(g - o.g) <= t && std::abs(b - o.b) <= t &&
           std::abs(a - o.a) <= t;
}

FrameImage FrameImage::Capture() {
    Runtime::Get().RequestRedraw();
    // A frame of zero length draws without advancing game time.
    Runtime::Get().Frame(0);
    return ReadCurrent();
}

FrameImage FrameImage::ReadCurrent() {
    FrameImage img;
    SDL_Renderer* r = Runtime::Get().Renderer();
    // With no renderer the picture stays 0 by 0, and reading any point of it gives all zeros.
    if (!r) return img;
    SDL_GetRendererOutputSize(r, &img.w_, &img.h_);
    img.pixels_.resize(static_cast<size_t>(img.w_) * img.h_);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels_.data(), img.w_ * 4);
    return img;
}

Rgba FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    // Rows are stored from the top, so y is flipped: in a picture 360 high, y 0 reads row 359.
    const Uint32 p = pixels_[static_cast<size_t>(h_ - 1 - y) * w_ + x];
    return {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
            static_cast<int>(p & 255), static_cast<int>(p >> 24)};
}

bool FrameImage::SavePng(const std::string& path) const {
    // The surface borrows the pixel buffer instead of copying it, so freeing it leaves the picture
    // intact. The cast is there because SDL takes a non-const pointer; saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(pixels_.data()), w_, h_,
                                                        32, w_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace app::test
