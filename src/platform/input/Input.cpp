/*
 * Collects SDL mouse, touch, wheel and key events and turns them into pointer state that stays the
 * same for a whole frame. OnEvent only queues transitions and tracks which fingers are down;
 * OnRoute then takes the queue, replays it in order and updates what the Input getters return. All
 * of it sits in one State reached through S(). Pointer -1 is the mouse, and fingers are numbered
 * from 0. Positions are in Screen units with y growing upwards.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/render/Screen.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/time/Clock.h"

namespace app {
namespace {

struct PointerNow {
    Vec2 position;
    bool held = false, downThisFrame = false;
};

// The pending members gather input between two OnRoute calls, and `fingers` follows events at
// once. The others change in OnRoute, or when shutdown resets everything, so code reading them
// within a frame gets consistent answers.
struct State {
    std::vector<PointerTransition> pending, frame;
    Vec2 pendingWheel, wheel;
    // The primary pointer.
    bool held = false, downThisFrame = false, upThisFrame = false;
    Vec2 position;
    int pointerId = -1;
    // Every pointer by number, as of this frame, and the ones held in the order they went down.
    std::map<int, PointerNow> pointers;
    std::vector<int> heldOrder;
    // Fingers down as the events go (ahead of the frame's state): SDL's id to our number.
    std::map<SDL_FingerID, int> fingers;
    bool pendingKey = false;
    double lastInput = 0;
};

// Gives the smallest number no finger uses: with 0 and 2 down it returns 1. Numbers are therefore
// reused after a lift and do not identify a finger for longer than one press.
int LowestFreeNumber(const std::map<SDL_FingerID, int>& fingers) {
    for (int n = 0;; ++n) {
        bool used = false;
        for (const auto& [id, number] : fingers) used = used || number == n;
        if (!used) return n;
    }
}

State& S() {
    static State s;
    return s;
}

// Scales window coordinates to Screen size, which may differ, and flips y because SDL counts down
// from the top. In an 800x600 window with a 1600x1200 screen, (100, 50) becomes (200, 1100).
// Without a window, or with a zero size, the scale stays 1.
Vec2 FromWindow(int x, int y) {
    int ww = 0, wh = 0;
    SDL_Window* win = Runtime::Get().Window();
    if (win) SDL_GetWindowSize(win, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window from 0 to 1, so no window size is needed.
// On a 1600x1200 screen (0.25, 0.25) becomes (400, 900).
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
                // SDL can also report a touch as mouse events; taking those would count the finger
                // twice. Other buttons than the left one are ignored.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    return;
                s.pending.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerTransition::Down
                                                                   : PointerTransition::Up,
                                     FromWindow(e.button.x, e.button.y), -1});
                return;
            case SDL_MOUSEWHEEL: {
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                // Several wheel events may arrive in one frame, so they add up until OnRoute takes
                // the sum. The flip undoes a reversed scroll direction.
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
                // The opposite case: touch events that SDL makes from the mouse.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
                const SDL_FingerID id = e.tfinger.fingerId;
                auto it = s.fingers.find(id);
                if (e.type == SDL_FINGERDOWN) {
                    // A second down of a finger still held: its lift was lost; it starts anew.
                    if (it != s.fingers.end()) {
                        s.pending.push_back({PointerTransition::Cancel,
                                             FromFinger(e.tfinger.x, e.tfinger.y), it->second});
                        s.fingers.erase(it);
                    }
                    // The number is chosen after the erase above, so a finger that starts anew may
                    // get its old number back, its cancel queued ahead of the new down.
                    it = s.fingers.emplace(id, LowestFreeNumber(s.fingers)).first;
                } else if (it == s.fingers.end()) {
                    return;  // a finger that went down before a cancel
                }
                // Copied because the erase for a lift invalidates the iterator.
                const int number = it->second;
                const auto kind = e.type == SDL_FINGERDOWN ? PointerTransition::Down
                                  : e.type == SDL_FINGERUP ? PointerTransition::Up
                                                           : PointerTransition::Move;
                if (kind == PointerTransition::Up) s.fingers.erase(it);
                s.pending.push_back({kind, FromFinger(e.tfinger.x, e.tfinger.y), number});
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

    // Every press ends: the held pointers (and those still waiting in this frame's queue) get a
    // cancel.
    static void CancelPress(State& s) {
        // Starts from the state of the last OnRoute and replays the waiting queue over it, to find
        // who would be held at its end. A held mouse with an up already waiting thus gets no
        // cancel, while a finger whose down is still waiting gets one.
        std::map<int, std::pair<bool, Vec2>> held;  // pointer: held, where
        for (const auto& [number, now] : s.pointers) held[number] = {now.held, now.position};
        for (const PointerTransition& t : s.pending) {
            auto& [down, at] = held[t.pointerId];
            at = t.screen;
            if (t.kind != PointerTransition::Move) down = t.kind == PointerTransition::Down;
        }
        for (const auto& [number, state] : held)
            if (state.first) s.pending.push_back({PointerTransition::Cancel, state.second, number});
        // Later moves and lifts of these fingers find no entry in OnEvent and are dropped until a
        // new down.
        s.fingers.clear();
    }

    void OnRoute() override {
        State& s = S();
        // The swap hands last frame's buffer back for reuse. It must be cleared before new events
        // arrive, or old transitions would be replayed.
        s.frame.swap(s.pending);
        s.pending.clear();
        s.wheel = s.pendingWheel;
        s.pendingWheel = {};
        if (!s.frame.empty() || s.wheel != Vec2{} || s.pendingKey)
            s.lastInput = Clock::Main().RealTime();
        s.pendingKey = false;
        s.downThisFrame = s.upThisFrame = false;
        for (auto& [number, now] : s.pointers) now.downThisFrame = false;
        for (const PointerTransition& t : s.frame) {
            PointerNow& p = s.pointers[t.pointerId];
            p.position = t.screen;
            if (t.kind == PointerTransition::Down) {
                // A later up in the same frame clears `held` but not `downThisFrame`, so a tap
                // shorter than a frame is still seen.
                p.held = p.downThisFrame = true;
                // Removed before it is added, so a pointer is listed once, at its latest press.
                std::erase(s.heldOrder, t.pointerId);
                s.heldOrder.push_back(t.pointerId);
            } else if (t.kind == PointerTransition::Up || t.kind == PointerTransition::Cancel) {
                p.held = false;
                std::erase(s.heldOrder, t.pointerId);
            }
            // The primary pointer: taken by a press while none is held, else the mouse hovering.
            if (t.kind == PointerTransition::Down && !s.held) s.pointerId = t.pointerId;
            // With finger 0 held, finger 1's transitions stop here. Once finger 0 lifts, finger 1
            // still does not take over by moving; it needs a new press. The mouse may take over by
            // moving when nothing is held.
            if (t.pointerId != s.pointerId && (s.held || t.pointerId != -1)) continue;
            s.position = t.screen;
            s.pointerId = t.pointerId;
            if (t.kind == PointerTransition::Down) s.held = true, s.downThisFrame = true;
            if (t.kind == PointerTransition::Up) s.held = false, s.upThisFrame = true;
            // `upThisFrame` stays false here, so a cancelled press is not mistaken for a release.
            if (t.kind == PointerTransition::Cancel) s.held = false;
        }
        // Lifted fingers are forgotten; the mouse keeps its place for hovering.
        std::erase_if(s.pointers, [](const auto& entry) {
            // A finger tapped within one frame stays for that frame because of `downThisFrame`,
            // and goes at the next OnRoute.
            return entry.first != -1 && !entry.second.held && !entry.second.downThisFrame;
        });
    }

    void OnShutdown() override { S() = State{}; }
};

// Initialising this constant registers the system; its value is not read.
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
// The held list includes the mouse, so its entry is taken off the count.
int Input::TouchCount() {
    const auto& held = S().heldOrder;
    return static_cast<int>(held.size()) -
           static_cast<int>(std::count(held.begin(), held.end(), -1));
}
bool Input::PointerHeld(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it != S().pointers.end() && it->second.held;
}
bool Input::PointerDownThisFrame(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it != S().pointers.end() && it->second.downThisFrame;
}
// A pointer that is not known, such as a finger already forgotten, gets the primary pointer's
// position, while the two queries above answer false.
Vec2 Input::PointerPosition(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it != S().pointers.end() ? it->second.position : S().position;
}
const std::vector<int>& Input::HeldPointers() {
    return S().heldOrder;
}
const std::vector<PointerTransition>& Input::FrameTransitions() {
    return S().frame;
}
Vec2 Input::WheelThisFrame() {
    return S().wheel;
}

// Real time of the last frame that had a pointer transition, wheel movement or key press; hovering
// counts too. It is 0 before the first input.
double Input::LastInputTime() {
    return S().lastInput;
}

}  // namespace app
