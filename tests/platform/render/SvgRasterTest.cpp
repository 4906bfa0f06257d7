/*
 * Draws SVG text into pixel surfaces and follows them through the file cache, the smaller sizes
 * made for showing, and the release of pixels already drawn. A raster is kept in a file found from
 * its text and size; a file that does not read back properly is drawn and written again. The tests
 * keep a first result and compare later ones with it byte by byte, so drawing has to give the same
 * pixels each time.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Paths.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SvgRaster.h"
#include "support/WorldFixture.h"

namespace app::test {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next read sees it whole.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares row by row, since a pitch may be wider than the 4 bytes per pixel in use. A null
// surface equals nothing, so a failed raster fails the check.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// The pitch counts bytes, so the row is found first and only then read as 32-bit pixels. Nothing
// checks the range: x and y must lie inside the surface.
Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

class SvgRasterTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        svg_ = ReadAll(Art("halves.svg"));
        // Sprites loaded by earlier tests would otherwise be reused and no raster made.
        Sprite::ClearCache();
    }
    void TearDown() override {
        // Lets the sprites go while the fixture beneath is still up.
        Sprite::ClearCache();
        WorldFixture::TearDown();
    }
    std::string svg_;
};

TEST_F(SvgRasterTest, AKeptRasterIsReadBackAndADamagedOneIsDrawnAndWrittenAgain) {
    SDL_Surface* drawn = RasterSvg(svg_, 40, 20);
    ASSERT_TRUE(drawn);
    // Colours read as alpha, red, green, blue: x 5 is in the red left half, x 35 in the blue right
    // one.
    EXPECT_EQ(PixelAt(drawn, 5, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(drawn, 35, 10), 0xFF0000FFu);
    const fs::path file = SvgRasterFile(svg_, 40, 20);
    ASSERT_TRUE(fs::is_regular_file(file)) << "kept under the cache folder";
    EXPECT_TRUE(file.string().starts_with(Paths::Cache().string()));
    const std::string good = ReadAll(file);

    // Another size, and another text of the same size, are other files.
    SDL_FreeSurface(RasterSvg(svg_, 20, 10));
    EXPECT_NE(SvgRasterFile(svg_, 20, 10), file);
    EXPECT_NE(SvgRasterFile(svg_ + " ", 40, 20), file);
    // A well-formed raster, put under the wrong name further down: reading it properly is not
    // enough, the size must match too.
    const std::string otherSize = ReadAll(SvgRasterFile(svg_, 20, 10));

    std::string flipped = good;
    // XOR with a value other than zero is sure to change the byte while the length stays the same.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"truncated in the header", good.substr(0, 12)},
        {"truncated in the pixels", good.substr(0, good.size() - 7)},
        {"with bytes after its end", good + "more"},
        {"with a damaged pixel stream", flipped},
        {"made for another size", otherSize},
        {"not a raster", "<svg>not pixels</svg>"},
    };
    // Each round overwrites the file that the round before had restored; the expected result is
    // the same picture and the very same file bytes.
    for (const auto& d : damaged) {
        WriteAll(file, d.bytes);
        SDL_Surface* again = RasterSvg(svg_, 40, 20);
        EXPECT_TRUE(SamePixels(again, drawn)) << d.what;
        SDL_FreeSurface(again);
        EXPECT_EQ(ReadAll(file), good) << d.what << ": written again";
    }
    // Read back from the kept file, not drawn: the same pixels.
    SDL_Surface* kept = RasterSvg(svg_, 40, 20);
    EXPECT_TRUE(SamePixels(kept, drawn));
    SDL_FreeSurface(kept);
    SDL_FreeSurface(drawn);
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().extension(), ".raster") << "no temporary file left behind";
}

TEST_F(SvgRasterTest, AnUnwritableCacheFolderStillDrawsThePicture) {
    // A plain file takes the folder's path, so the folder cannot be made and no raster can be
    // kept. This works only while no folder stands there yet.
    const fs::path blocked = Paths::Cache();
    fs::create_directories(blocked.parent_path());
    WriteAll(blocked, "a file where the folder would be");
    SDL_Surface* s = RasterSvg(svg_, 40, 20);
    ASSERT_TRUE(s);
    EXPECT_EQ(PixelAt(s, 35, 10), 0xFF0000FFu);
    SDL_FreeSurface(s);
    // Clears the path so that the cache folder can be made again.
    fs::remove(blocked);
}

// wide-halves.svg is halves.svg at 1600 x 800 pixels.
TEST_F(SvgRasterTest, LargeArtIsDrawnAtTheSizeItIsShownAndSharpWhenShownLarger) {
    const Sprite wide = Sprite::Load(Art("wide-halves.svg"));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide.PixelWidth(), 1600) << "its size in the world is the file's";
    EXPECT_EQ(wide.PixelHeight(), 800);
    const long long before = RasterCache::MadeCount();
    // The shares stand for widths of 80, 320, 528, 960, 1440 and 1600 pixels.
    const struct { float shown; } cases[] = {{0.05f}, {0.2f}, {0.33f}, {0.6f}, {0.9f}, {1.0f}};
    for (const auto& c : cases) {
        const Texture t = wide.PictureFor(c.shown).texture;
        ASSERT_TRUE(t) << c.shown;
        const float w = static_cast<float>(t.Width()), shownW = 1600 * c.shown;
        // For 0.33 the shown width is 528, so the raster may be 503 to 633 pixels wide. Below 200
        // the floor decides: 0.05 asks for 80 and gets about 200.
        EXPECT_GE(w * 1.05f, std::max(shownW, 200.0f)) << c.shown << ": never blurred";
        EXPECT_LE(w, std::max(shownW * 1.2f, 200.0f)) << c.shown << ": no more pixels than shown";
        EXPECT_NEAR(static_cast<float>(t.Height()) * 2, w, 2) << c.shown;
        EXPECT_EQ(PixelAt(t.Surface(), t.Width() / 4, t.Height() / 2), 0xFFFF0000u);
        EXPECT_EQ(PixelAt(t.Surface(), t.Width() * 3 / 4, t.Height() / 2), 0xFF0000FFu);
    }
    EXPECT_EQ(wide.PictureFor(0.2f).texture, wide.PictureFor(0.2f).texture) << "kept";
    // The ranges allowed for 0.05, 0.2, 0.33 and 0.6 do not overlap, which makes four rasters. 0.9
    // and 1.0 must then use the sprite's own 1600 pixels, made before the count was taken.
    EXPECT_EQ(RasterCache::MadeCount() - before, 4) << "one raster per size below its own";
    EXPECT_EQ(wide.PictureFor(1).texture, wide.GetTexture());
    EXPECT_TRUE(wide.OpaqueAt({-1, 0})) << "hit tests read its own size";
}

// The renderer keeps a copy of what it draws: a raster that can be made again lets its pixels
// go once drawn and unread, and makes the same ones when they are asked for again.
TEST_F(SvgRasterTest, ADrawnRasterLetsItsPixelsGoAndMakesTheSameAgain) {
    const Sprite wide = Sprite::Load(Art("wide-halves.svg"));
    ASSERT_TRUE(wide);
    // Two sizes of one picture: only the first is drawn below, so the second shows what happens to
    // pixels with no copy in the renderer.
    const Texture drawn = wide.PictureFor(0.33f).texture, undrawn = wide.PictureFor(0.6f).texture;
    ASSERT_TRUE(drawn && undrawn);
    const int w = drawn.Width(), h = drawn.Height();
    // A copy of its own, as the texture's pixels are about to be released.
    SDL_Surface* kept = SDL_DuplicateSurface(drawn.Surface());
    // Asking for a scaled size uploads it, which is what lets the pixels go later.
    ASSERT_NE(drawn.GetScaled(nullptr, w / 2, h / 2), nullptr);
    ASSERT_TRUE(wide.OpaqueAt({-1, 0}));

    Texture::ReleaseIdlePixels(3);
    EXPECT_TRUE(drawn.HoldsPixels()) << "read just now";
    Texture::ReleaseIdlePixels(0);
    EXPECT_FALSE(drawn.HoldsPixels()) << "drawn and unread";
    EXPECT_TRUE(undrawn.HoldsPixels()) << "never uploaded: nothing else holds them";
    EXPECT_TRUE(wide.GetTexture().HoldsPixels()) << "hit tests read the sprite's own size";
    EXPECT_EQ(drawn.Width(), w);
    EXPECT_EQ(drawn.Height(), h);
    EXPECT_NE(drawn.GetScaled(nullptr, w / 2, h / 2), nullptr) << "a size drawn before is kept";

    // A new size, or a renderer made again, makes the pixels again.
    Texture::ReleaseAllUploads();
    // With the uploads gone, a texture can come only from pixels, so they have to be made again
    // first.
    ASSERT_NE(drawn.Get(), nullptr);
    EXPECT_TRUE(drawn.HoldsPixels());
    EXPECT_TRUE(SamePixels(drawn.Surface(), kept));
    Texture::ReleaseIdlePixels(0);
    // A third of the size was not drawn before, so no kept upload can answer and the pixels are
    // needed once more.
    EXPECT_NE(drawn.GetScaled(nullptr, w / 3, h / 3), nullptr);
    EXPECT_TRUE(SamePixels(drawn.Surface(), kept));
    SDL_FreeSurface(kept);
}

}  // namespace
}  // namespace app::test
