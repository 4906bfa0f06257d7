#pragma once
// Drives the pointer through the real input path: each call pushes SDL mouse (or touch)
// events and runs frames, so presses reach components exactly as a player's would.
// Screen points are pixels from the lower-left corner; world points go through the main camera.
//
//   PointerDriver pointer;             // mouse; PointerDriver(PointerDriver::Touch) for a finger
//   pointer.Press({640, 360});         // down, one frame
//   pointer.MoveTo({700, 360});        // move, one frame (a held frame for the press)
//   pointer.Release();                 // up at the last point, one frame
//   pointer.Click({100, 100});         // press + release, one frame each
//   pointer.DragWorld({0, 0}, {2, 1}, 10);  // press, 10 move frames, release
//   pointer.ClickButton("Canvas/Panel/Save");  // click the centre of a node's rectangle
//   pointer.Wheel({640, 360}, {0, -2});  // two wheel steps towards the user
//
// Reading the rendered picture back:
//   FrameImage img = FrameImage::Capture();  // draws a frame now and reads every pixel
//   Rgba px = img.At(10, 20);                // lower-left origin
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace app::test {

class PointerDriver {
  public:
    enum Kind { Mouse, Touch };
    explicit PointerDriver(Kind kind = Mouse, double frameSeconds = 1.0 / 60)
        : kind_(kind), dt_(frameSeconds) {}

    void Press(Vec2 screen);
    void MoveTo(Vec2 screen);
    void Release();
    /// Releases at a point (a move there first, in the same frame).
    void ReleaseAt(Vec2 screen);
    void Click(Vec2 screen);
    /// Press at `from`, `steps` frames moving evenly to `to`, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 10);
    /// Frames with the pointer held still (OnPressHeld each frame).
    void Hold(int frames);
    /// Moves the mouse to `screen` and turns the wheel (y > 0 away from the user), one frame.
    void Wheel(Vec2 screen, Vec2 steps);

    void PressWorld(Vec2 world);
    void MoveToWorld(Vec2 world);
    void ClickWorld(Vec2 world);
    void DragWorld(Vec2 from, Vec2 to, int steps = 10);

    /// Clicks the centre of the node at `path` (its layout rectangle, else its sprite, else its
    /// position). False when there is no such node.
    bool ClickButton(const std::string& path);
    /// The screen point at the centre of a node at `path` (see ClickButton).
    static bool NodeScreenCenter(const std::string& path, Vec2& out);

    static Vec2 WorldToScreen(Vec2 world);
    Vec2 Position() const { return at_; }

  private:
    void Push(Uint32 type, Vec2 screen);
    void Frame();
    Kind kind_;
    double dt_;
    Vec2 at_;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    /// Every channel within `tolerance` (blending rounds by a step or two).
    bool Near(Rgba o, int tolerance = 2) const;
    bool operator==(const Rgba&) const = default;
};

class FrameImage {
  public:
    /// Draws a frame now (a redraw is requested first) and reads back the whole picture.
    static FrameImage Capture();
    /// Reads back what the renderer holds, without a new frame.
    static FrameImage ReadCurrent();
    int Width() const { return w_; }
    int Height() const { return h_; }
    /// The pixel at (x, y) from the lower-left corner.
    Rgba At(int x, int y) const;
    /// Pixels in a rectangle (lower-left origin) that satisfy `pred`.
    template <class P>
    int Count(int x0, int y0, int x1, int y1, P pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    /// Writes a PNG (to look at a failing test).
    bool SavePng(const std::string& path) const;

  private:
    int w_ = 0, h_ = 0;
    std::vector<Uint32> pixels_;  // ARGB8888, top row first
};

}  // namespace app::test
