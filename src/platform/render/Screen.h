#pragma once
// The screen: its size in pixels (the renderer's drawable size; 1280x720 before the window exists).
namespace app {

class Screen {
  public:
    static int Width();
    static int Height();
};

}  // namespace app
