#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SpriteDecode.h"
#include "support/WorldFixture.h"

namespace app::test {
namespace {

// The fixture folder holds a red disc for 🔴 and a blue one for 🔵, nothing for 🟢.
class VectorEmoji : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SetEmojiArtFolder(Fixture("render/emoji").string());
        Sprite::ClearCache();
        budget_ = RasterCache::Budget();
    }
    void TearDown() override {
        RasterCache::SetBudget(budget_);
        SetEmojiArtFolder("");
        Sprite::ClearCache();
        WorldFixture::TearDown();
    }

    SpriteView* PlaceAt(const std::string& reference, float scale) {
        SpriteView* v = Place("Emoji", reference, {0, 0});
        v->node().SetLocalScale({scale, scale, 1});
        return v;
    }

    // Pixels part way between the disc's colour at its rim and the background, where rows at
    // several angles cross its right edge: the width of the edge's blur.
    static int EdgeWidth(const FrameImage& img) {
        auto level = [&](int x, int y) {
            const Rgba p = img.At(x, y);
            return std::max({p.r, p.g, p.b});
        };
        int width = 0;
        for (int y : {360, 400, 440, 460}) {
            int out = 640;
            while (out < 1279 && level(out, y) > level(640, y) * 15 / 100) ++out;
            const int rim = level(out - 6, y);
            for (int x = out - 5; x <= out; ++x)
                width += level(x, y) > rim / 10 && level(x, y) < rim * 9 / 10 ? 1 : 0;
        }
        return width;
    }

    size_t budget_ = 0;
};

TEST_F(VectorEmoji, ArtDrawsSharpAtThreeTimesWhereTheGlyphIsSoft) {
    // Three times the size: 136 x 2.16 screen pixels, past two raster steps.
    SpriteView* art = PlaceAt("emoji:🔴", 3);
    EXPECT_EQ(art->sprite.PixelWidth(), 136) << "laid out as the glyph, so sizes do not change";
    EXPECT_EQ(art->sprite.PictureFor(2.16f).texture.Width(), 136 * 4);
    const FrameImage drawn = FrameImage::Capture();
    EXPECT_TRUE(drawn.At(640, 360).Near({255, 0, 0, 255}, 2)) << "the art's own colour";
    const int sharp = EdgeWidth(drawn);
    art->node().SetActive(false);

    SetEmojiArtFolder("");
    Sprite::ClearCache();
    SpriteView* glyph = PlaceAt("emoji:🔴", 3);
    EXPECT_EQ(glyph->sprite.PictureFor(2.16f).texture.Width(), 136) << "the glyph has one size";
    const int soft = EdgeWidth(FrameImage::Capture());
    EXPECT_LE(sharp * 2, soft) << "sharp edge " << sharp << " px against the glyph's " << soft;
}

TEST_F(VectorEmoji, EmojiWithoutArtDrawTheirGlyph) {
    SpriteView* v = PlaceAt("emoji:🟢", 3);
    ASSERT_TRUE(v->sprite);
    EXPECT_EQ(v->sprite.PictureFor(2.16f).texture, v->sprite.PictureFor(1).texture);
    EXPECT_GT(FrameImage::Capture().Count(600, 320, 680, 400, [](Rgba p) { return p.g > 100; }),
              3000);
}

TEST_F(VectorEmoji, RasterIsMadeAgainOnlyWhenShownPastAStep) {
    SpriteView* v = PlaceAt("emoji:🔴", 1);
    const long long before = RasterCache::MadeCount();
    FrameImage::Capture();
    EXPECT_EQ(RasterCache::MadeCount(), before) << "shown at 0.72: the sprite's own picture";
    struct Case {
        float scale;     // shown at 0.72 screen pixels per sprite pixel times this
        long long made;  // rasters made since the start of the test
    } cases[] = {{2, 1}, {2.8f, 1}, {3.5f, 2}, {2.2f, 2}, {1, 2}, {3.2f, 2}};
    for (const Case& c : cases) {
        v->node().SetLocalScale({c.scale, c.scale, 1});
        FrameImage::Capture();
        EXPECT_EQ(RasterCache::MadeCount() - before, c.made) << "at scale " << c.scale;
    }
}

TEST_F(VectorEmoji, LooksFollowTheLargerRaster) {
    // At scale 3 the border of 6 sprite pixels is about 13 screen pixels wide, as at scale 1
    // it is 4; a border made from the larger raster without scaling would be a quarter as wide.
    SpriteView* v = PlaceAt("emoji:🔴", 3);
    v->SetMaterial(Material::Outlined());
    const FrameImage img = FrameImage::Capture();
    auto white = [](Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const int border = img.Count(640, 360, 1280, 361, white);
    EXPECT_GE(border, 11);
    EXPECT_LE(border, 15);
    EXPECT_TRUE(img.At(640, 360).Near({255, 0, 0, 255}, 2));
}

TEST_F(VectorEmoji, RastersStayWithinTheBudgetDroppingTheLeastRecentlyDrawn) {
    const size_t one = size_t{136 * 4} * (128 * 4) * 4 * 2;  // pixels and the renderer's copy
    RasterCache::SetBudget(one * 3 / 2);
    SpriteView* red = PlaceAt("emoji:🔴", 3);
    FrameImage::Capture();
    red->node().SetActive(false);
    PlaceAt("emoji:🔵", 3);
    EXPECT_TRUE(FrameImage::Capture().At(640, 360).Near({0, 0, 255, 255}, 2));
    EXPECT_LE(RasterCache::Bytes(), RasterCache::Budget())
        << "the red raster, drawn a frame before, made room for the blue";
    red->node().SetActive(true);
    FrameImage::Capture();
    const long long made = RasterCache::MadeCount();
    FrameImage::Capture();
    EXPECT_EQ(RasterCache::MadeCount(), made)
        << "what one frame draws is kept, even past the budget, not made again every frame";
    EXPECT_GT(RasterCache::Bytes(), RasterCache::Budget());
}

}  // namespace
}  // namespace app::test
