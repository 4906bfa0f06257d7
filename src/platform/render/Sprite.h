#pragma once
// A sprite: a picture with a name, a pivot and a density in pixels per world unit.
// References, as in scene and template files:
//   "art/tree.svg", "art/sky.png"   a file of the assets folder (SVG is rendered at load, at the
//                                   sprite's pixels per unit: the file's own size in px is its
//                                   size at 100 pixels per unit, so art stays sharp when denser;
//                                   large art, a background, is rendered when it is first drawn,
//                                   at about the size it is shown)
//   "emoji:🌳"                      one colour emoji: its vector art when the emoji art folder
//                                   holds it (rasterised again, larger, when shown larger; see
//                                   SetEmojiArtFolder), else its glyph, rendered once through
//                                   SDL2_ttf
//   {"path": "emoji:🐶", "name": "dog", "pixelsPerUnit": 100, "pivot": [0.5, 0]}
// Sprites are cached by reference and options, and shared by value.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/FieldIO.h"
#include "platform/render/AlphaTrace.h"
#include "platform/render/Texture.h"

namespace app {

struct MaterialLook;

struct SpriteOptions {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  ///< 0..1 from the lower-left corner of the picture
    std::string name;        ///< empty: the file's stem, or the glyph itself
};

class Sprite {
  public:
    Sprite() = default;
    /// Loads (once) the sprite of a reference. Empty, with an error line, when it cannot be made.
    static Sprite Load(const std::string& reference, const SpriteOptions& options = {});
    /// Decodes a reference into the cache without touching the renderer (any thread).
    static void Preload(const std::string& reference, const SpriteOptions& options = {});
    /// True when a reference with these options is decoded and cached.
    static bool IsCached(const std::string& reference, const SpriteOptions& options = {});
    /// A sprite over a picture made in code (a loaded PNG, a capture).
    static Sprite FromTexture(Texture texture, const SpriteOptions& options = {});
    /// True for a text that names a sprite: "emoji:..." or a .png / .svg / .jpg path.
    static bool IsReference(const std::string& text);

    explicit operator bool() const { return static_cast<bool>(data_); }
    bool operator==(const Sprite& o) const { return data_ == o.data_; }

    const std::string& Name() const;
    /// The reference it was loaded from; empty for sprites made in code.
    const std::string& Reference() const;
    const Texture& GetTexture() const;
    Vec2 Pivot() const;
    float PixelsPerUnit() const;
    int PixelWidth() const;
    int PixelHeight() const;
    /// Size in world units.
    Vec2 Size() const;
    /// Bounds in the node's local units, relative to the pivot.
    Rect LocalBounds() const;

    /// The opaque shape's outline in local units relative to the pivot (traced once).
    const std::vector<Polygon>& Outline() const;
    /// True when the picture is opaque (alpha >= 64) at a local point.
    bool OpaqueAt(Vec2 local) const;
    /// What to draw where one of the sprite's pixels covers `shown` pixels of the screen.
    struct Picture {
        Texture texture;
        float pad = 0;  ///< how far a look's picture reaches past the sprite, in sprite pixels
    };
    /// The picture itself. A sprite of vector art shown past its size is drawn from a raster
    /// with a power-of-two multiple of its pixels (kept in the RasterCache), so a pinch
    /// rasterises again only when it crosses a step; large SVG art shown smaller than its size
    /// is drawn from a raster a little larger than shown (a chooser's card shows a background
    /// from a raster of the card's size); any other sprite gives its one texture.
    Picture PictureFor(float shown = 1) const;
    /// A look's picture at the same raster: its border picture, or with `baked` the border with
    /// the picture over it, the whole look in one texture.
    Picture LookPictureFor(const MaterialLook& look, bool baked, float shown = 1) const;
    /// The raster multiple PictureFor uses at `shown` for a picture of `w` x `h` pixels.
    static int RasterLevel(float shown, int w, int h);

    /// Drops every cached sprite (tests).
    static void ClearCache();

    struct Data;

  private:
    std::shared_ptr<Data> data_;
};

template <>
struct FieldIO<Sprite> {
    static void Read(const Json& j, Sprite& s, LoadContext&);
    static Json Write(const Sprite& s, WriteContext&);
};

/// Reads a sprite reference in either form (text or object).
bool ParseSpriteReference(const Json& j, std::string& reference, SpriteOptions& options);

}  // namespace app
