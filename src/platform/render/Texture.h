#pragma once
// A picture that can be drawn: the decoded pixels (kept, so that outlines, hit shapes and
// captures can read them) and the renderer's texture, uploaded on the main thread at first use.
// Textures are shared by value; the last copy frees both.
#include <SDL.h>

#include <memory>
#include <string>

namespace app {

class OpaqueArea;

class Texture {
  public:
    Texture() = default;
    /// Takes ownership of `surface` (converted to ARGB8888). Safe on any thread.
    static Texture FromSurface(SDL_Surface* surface);
    /// Decodes a PNG (or any format SDL_image reads). Empty, with an error line, on failure.
    static Texture LoadFile(const std::string& path);

    explicit operator bool() const { return static_cast<bool>(data_); }
    bool operator==(const Texture& o) const { return data_ == o.data_; }
    int Width() const;
    int Height() const;
    /// The pixels in ARGB8888; null for an empty texture.
    SDL_Surface* Surface() const;
    /// Where the pixels are fully opaque, worked out at first ask (main thread only).
    const OpaqueArea& Opaque() const;
    /// The renderer's texture, uploaded now if needed (main thread only).
    SDL_Texture* Get() const;
    /// A renderer's texture of the picture (or its part `source`) scaled to exactly w x h
    /// pixels, a copy apart from Get's, made at first use and kept for the last few sizes asked
    /// (main thread only). Null when it cannot be made (no pixels, no renderer, a size past 4096 x
    /// 4096 pixels).
    SDL_Texture* GetScaled(const SDL_Rect* source, int w, int h) const;
    /// Replaces the pixels (main thread); the renderer's copies follow at the next Get.
    void SetSurface(SDL_Surface* surface);

    /// Frees every renderer texture (before the renderer goes away); pixels stay.
    static void ReleaseAllUploads();

    struct Data;

  private:
    std::shared_ptr<Data> data_;
};

}  // namespace app
