#include "platform/input/Input.h"

#include <SDL.h>

#include <set>

#include "platform/render/Screen.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/time/Clock.h"

namespace app {
namespace {

struct State {
    std::vector<PointerTransition> pending, frame;
    Vec2 pendingWheel, wheel;
    bool held = false, downThisFrame = false, upThisFrame = false;
    Vec2 position;
    int pointerId = -1;
    SDL_FingerID finger = 0;
    bool fingerActive = false;
    std::set<SDL_FingerID> fingers;
    bool pendingKey = false;
    double lastInput = 0;
};

State& S() {
    static State s;
    return s;
}

Vec2 FromWindow(int x, int y) {
    int ww = 0, wh = 0;
    SDL_Window* win = Runtime::Get().Window();
    if (win) SDL_GetWindowSize(win, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

Vec2 FromFinger(float x, float y) {
    return {x * static_cast<float>(Screen::Width()),
            (1.0f - y) * static_cast<float>(Screen::Height())};
}

class InputSystem : public RuntimeSystem {
  public:
    int Order() const override { return -1000; }

    void OnEvent(const SDL_Event& e) override {
        State& s = S();
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    return;
                s.pending.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerTransition::Down
                                                                   : PointerTransition::Up,
                                     FromWindow(e.button.x, e.button.y), -1});
                return;
            case SDL_MOUSEWHEEL: {
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                s.pendingWheel += Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
                return;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) return;
                s.pending.push_back(
                    {PointerTransition::Move, FromWindow(e.motion.x, e.motion.y), -1});
                return;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
                const SDL_FingerID id = e.tfinger.fingerId;
                if (e.type == SDL_FINGERDOWN) s.fingers.insert(id);
                if (e.type == SDL_FINGERUP) s.fingers.erase(id);
                // Only the first finger down drives the pointer until it lifts.
                if (e.type == SDL_FINGERDOWN && !s.fingerActive) {
                    s.fingerActive = true;
                    s.finger = id;
                } else if (!s.fingerActive || id != s.finger) {
                    return;
                }
                const auto kind = e.type == SDL_FINGERDOWN ? PointerTransition::Down
                                  : e.type == SDL_FINGERUP ? PointerTransition::Up
                                                           : PointerTransition::Move;
                if (kind == PointerTransition::Up) s.fingerActive = false;
                s.pending.push_back({kind, FromFinger(e.tfinger.x, e.tfinger.y), 0});
                return;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelPress(s);
                return;
            case SDL_APP_WILLENTERBACKGROUND:
                CancelPress(s);
                return;
            case SDL_KEYDOWN:
                s.pendingKey = true;
                return;
            default:
                return;
        }
    }

    static void CancelPress(State& s) {
        // Held now, or by a press still waiting in this frame's queue.
        bool held = s.held;
        for (const PointerTransition& t : s.pending)
            if (t.kind != PointerTransition::Move) held = t.kind == PointerTransition::Down;
        if (!held) return;
        s.fingerActive = false;
        s.pending.push_back({PointerTransition::Cancel,
                             s.pending.empty() ? s.position : s.pending.back().screen,
                             s.pointerId});
    }

    void OnRoute() override {
        State& s = S();
        s.frame.swap(s.pending);
        s.pending.clear();
        s.wheel = s.pendingWheel;
        s.pendingWheel = {};
        if (!s.frame.empty() || s.wheel != Vec2{} || s.pendingKey)
            s.lastInput = Clock::Main().RealTime();
        s.pendingKey = false;
        s.downThisFrame = s.upThisFrame = false;
        for (const PointerTransition& t : s.frame) {
            s.position = t.screen;
            s.pointerId = t.pointerId;
            if (t.kind == PointerTransition::Down) s.held = true, s.downThisFrame = true;
            if (t.kind == PointerTransition::Up) s.held = false, s.upThisFrame = true;
            if (t.kind == PointerTransition::Cancel) s.held = false;
        }
    }

    void OnShutdown() override { S() = State{}; }
};

[[maybe_unused]] const bool registered = RuntimeSystems::Register<InputSystem>();

}  // namespace

bool Input::PointerHeld() {
    return S().held;
}
bool Input::PointerDownThisFrame() {
    return S().downThisFrame;
}
bool Input::PointerUpThisFrame() {
    return S().upThisFrame;
}
Vec2 Input::PointerPosition() {
    return S().position;
}
int Input::PointerId() {
    return S().pointerId;
}
int Input::TouchCount() {
    return static_cast<int>(S().fingers.size());
}
const std::vector<PointerTransition>& Input::FrameTransitions() {
    return S().frame;
}
Vec2 Input::WheelThisFrame() {
    return S().wheel;
}

double Input::LastInputTime() {
    return S().lastInput;
}

}  // namespace app
