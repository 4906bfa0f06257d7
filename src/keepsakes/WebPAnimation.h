#pragma once
// An animated WebP made frame by frame with libwebp's animation encoder: frames of one size at
// a steady rate. Frames that show nothing new lengthen the one before, as the encoder does.
#include <SDL.h>

#include <optional>
#include <string>

struct WebPAnimEncoder;

namespace app {

class WebPAnimation {
  public:
    WebPAnimation(int width, int height, int framesPerSecond);
    ~WebPAnimation();
    WebPAnimation(const WebPAnimation&) = delete;
    WebPAnimation& operator=(const WebPAnimation&) = delete;

    /// Adds the next frame (ARGB8888, the animation's size); false with Error() set otherwise.
    bool Add(const SDL_Surface* frame);
    /// The whole file; none with Error() set when it cannot be put together.
    std::optional<std::string> Finish();
    int Frames() const { return frames_; }
    const std::string& Error() const { return error_; }

  private:
    int TimestampMs(int frame) const { return frame * 1000 / fps_; }

    WebPAnimEncoder* encoder_ = nullptr;
    int width_, height_, fps_, frames_ = 0;
    std::string error_;
};

}  // namespace app
