/*
 * Turns finger gestures into queued SDL touch events, keeping the last screen point of each finger
 * that is down. Every press, move and lift goes through one function that builds the event and
 * updates that record, and nothing reads the queue until a frame is run.
 */
#include "support/FingerDriver.h"

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "support/PointerDriver.h"

namespace app::test {

void FingerDriver::Push(Uint32 type, SDL_FingerID finger, Vec2 screen) {
    Runtime& rt = Runtime::Get();
    const float w = static_cast<float>(rt.ScreenWidth()), h = static_cast<float>(rt.ScreenHeight());
    // A finger with no record starts from its own point, so its first event carries a zero delta.
    const Vec2 was = at_.count(finger) ? at_[finger] : screen;
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = screen.x / w;
    // SDL wants fractions of the window with y from the top: at height 720, y 180 becomes 540 /
    // 720 = 0.75.
    e.tfinger.y = (h - screen.y) / h;
    e.tfinger.dx = (screen.x - was.x) / w;
    e.tfinger.dy = -(screen.y - was.y) / h;
    e.tfinger.pressure = 1;
    e.tfinger.windowID = SDL_GetWindowID(rt.Window());
    SDL_PushEvent(&e);
    at_[finger] = screen;
}

void FingerDriver::Down(SDL_FingerID finger, Vec2 screen) {
    Push(SDL_FINGERDOWN, finger, screen);
}

void FingerDriver::Move(SDL_FingerID finger, Vec2 screen) {
    Push(SDL_FINGERMOTION, finger, screen);
}

void FingerDriver::Up(SDL_FingerID finger) {
    Push(SDL_FINGERUP, finger, at_.at(finger));
    // Erased after the push, which writes the point back.
    at_.erase(finger);
}

void FingerDriver::DownWorld(SDL_FingerID finger, Vec2 world) {
    Down(finger, PointerDriver::WorldToScreen(world));
}

void FingerDriver::MoveWorld(SDL_FingerID finger, Vec2 world) {
    Move(finger, PointerDriver::WorldToScreen(world));
}

void FingerDriver::Frame() {
    Runtime::Get().Frame(dt_);
}

void FingerDriver::MoveWorld(const std::map<SDL_FingerID, Vec2>& to, int steps) {
    std::map<SDL_FingerID, Vec2> from;
    for (const auto& [finger, target] : to) from[finger] = at_.at(finger);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        for (const auto& [finger, target] : to) {
            // Projected anew each step, since a frame may have moved the camera.
            const Vec2 end = PointerDriver::WorldToScreen(target);
            Move(finger, from[finger] + (end - from[finger]) * f);
        }
        Frame();
    }
}

}  // namespace app::test
