#pragma once
// Drives several fingers at once through the real input path: each call queues real SDL
// finger events (one touch device, a finger id each) and Frame() runs the frame that reads
// them, so two fingers that move in one frame move together, as on a tablet. Screen points are
// pixels from the lower-left corner; world points go through the main camera.
//
//   FingerDriver fingers;
//   fingers.DownWorld(1, {-2, 0});
//   fingers.DownWorld(2, {2, 0});
//   fingers.Frame();
//   fingers.MoveWorld({{1, {-4, 0}}, {2, {4, 0}}}, 10);  // both apart over ten frames
//   fingers.Up(1);
//   fingers.Up(2);
//   fingers.Frame();
#include <SDL.h>

#include <map>
#include <vector>

#include "platform/core/Math.h"

namespace app::test {

class FingerDriver {
  public:
    explicit FingerDriver(double frameSeconds = 1.0 / 60) : dt_(frameSeconds) {}

    void Down(SDL_FingerID finger, Vec2 screen);
    void Move(SDL_FingerID finger, Vec2 screen);
    void Up(SDL_FingerID finger);
    void DownWorld(SDL_FingerID finger, Vec2 world);
    void MoveWorld(SDL_FingerID finger, Vec2 world);
    /// Runs one frame over the events queued so far.
    void Frame();
    /// Moves each finger named evenly from where it is to its world point over `steps` frames.
    void MoveWorld(const std::map<SDL_FingerID, Vec2>& to, int steps);
    Vec2 At(SDL_FingerID finger) const { return at_.at(finger); }

  private:
    void Push(Uint32 type, SDL_FingerID finger, Vec2 screen);
    double dt_;
    std::map<SDL_FingerID, Vec2> at_;
};

}  // namespace app::test
