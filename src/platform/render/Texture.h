#pragma once
// A picture that can be drawn: the decoded pixels (kept, so that outlines, hit shapes and
// captures can read them) and the renderer's texture, uploaded on the main thread at first use.
// A picture that can be made again (a raster of vector art) lets its pixels go once uploaded and
// left unread for a few seconds, and makes them again when they are next asked for: the
// renderer's copies are what is drawn. Textures are shared by value; the last copy frees both.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace app {

class OpaqueArea;

class Texture {
  public:
    Texture() = default;
    /// Takes ownership of `surface` (converted to ARGB8888). Safe on any thread. Pixels that
    /// `remake` (called on the main thread, any number of times) can make again the same keep
    /// only what the renderer keeps of them once they have been uploaded.
    static Texture FromSurface(SDL_Surface* surface,
                               std::function<SDL_Surface*()> remake = nullptr);
    /// Decodes a PNG (or any format SDL_image reads). Empty, with an error line, on failure.
    static Texture LoadFile(const std::string& path);

    explicit operator bool() const { return static_cast<bool>(data_); }
    bool operator==(const Texture& o) const { return data_ == o.data_; }
    int Width() const;
    int Height() const;
    /// The pixels in ARGB8888; null for an empty texture. A picture that can be made again
    /// makes them now if they were let go (main thread).
    SDL_Surface* Surface() const;
    /// True while the pixels are in memory (a picture that can be made again may let them go).
    bool HoldsPixels() const;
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

    /// Frees every renderer texture (before the renderer goes away); pixels stay, or are made
    /// again for the next upload.
    static void ReleaseAllUploads();
    /// Lets go of the pixels of every picture that can be made again, is uploaded and was not
    /// read for `unreadSeconds` of real time (the runtime does so every second with 3 s).
    static void ReleaseIdlePixels(double unreadSeconds);

    struct Data;

  private:
    std::shared_ptr<Data> data_;
};

}  // namespace app
