/*
 * Checks when the thumbnail cache decodes a picture and when it reuses a file it stored earlier.
 * Each test writes a picture, takes its entry from the folder listing and asks the cache for it.
 * Made() tells a fresh thumbnail from a stored one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "session/gallery/ThumbnailCache.h"
#include "support/GeneratedPictures.h"
#include "support/TestRuntime.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using gallery::ListPictures;
using gallery::PictureFile;
using gallery::ThumbnailCache;

class ThumbnailCacheTest : public test::TestRuntime {
  protected:
    fs::path Folder() const { return ThumbnailCache::DefaultFolder(); }
    // Goes through the real listing so that the entry carries what the cache relies on, such as
    // the time of the last change.
    PictureFile Listed(const fs::path& file) const {
        for (const PictureFile& p : ListPictures(file.parent_path()))
            if (p.path == file) return p;
        ADD_FAILURE() << "not listed: " << file;
        return {};
    }
};

TEST_F(ThumbnailCacheTest, MadeOnceAtCardSizeAndKeptAcrossRuns) {
    const PictureFile picture = Listed(test::WritePicture(PicturesDir(), 0));
    const ThumbnailCache cache(Folder());
    auto first = cache.Get(picture);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->w, ThumbnailCache::kWidth);
    EXPECT_EQ(first->h, ThumbnailCache::kHeight);
    EXPECT_TRUE(fs::exists(cache.FileFor(picture)));
    EXPECT_TRUE(cache.Get(picture));
    // Two requests, one decoding: the second was served from the first one's result.
    EXPECT_EQ(cache.Made(), 1);
    // A later start of the game reads the thumbnail instead of decoding the picture.
    const ThumbnailCache later(Folder());
    EXPECT_TRUE(later.Get(picture));
    EXPECT_EQ(later.Made(), 0);
}

TEST_F(ThumbnailCacheTest, MadeAgainWhenThePictureChanges) {
    const fs::path file = test::WritePicture(PicturesDir(), 0);
    const ThumbnailCache cache(Folder());
    const PictureFile before = Listed(file);
    ASSERT_TRUE(cache.Get(before));
    // Another picture under the same name, written later.
    fs::remove(file);
    // Written to another folder because the helper names a file by its number; the copy then puts
    // picture 5 under picture 0's name.
    test::WritePicture(PicturesDir() / "other", 5);
    fs::copy_file(PicturesDir() / "other" / test::PictureName(5), file);
    // Set ten seconds ahead, since both files may be written too close together for their times to
    // differ.
    fs::last_write_time(file, before.modified + std::chrono::seconds(10));
    const PictureFile after = Listed(file);
    EXPECT_NE(cache.FileFor(before), cache.FileFor(after));
    auto remade = cache.Get(after);
    ASSERT_TRUE(remade);
    EXPECT_EQ(cache.Made(), 2);
    // The new picture's colour, not the old thumbnail's.
    const Uint32 corner = static_cast<const Uint32*>(remade->pixels)[0];
    Uint8 r, g, b;
    SDL_GetRGB(corner, remade->format, &r, &g, &b);
    // For picture 5 this is 60 + 265 % 180 = 145, whereas number 0 in the same formula gives 60.
    EXPECT_EQ(r, 60 + (5 * 53) % 180);
}

TEST_F(ThumbnailCacheTest, ABrokenPictureGivesNoThumbnailAndNoCacheFile) {
    const fs::path file = PicturesDir() / test::PictureName(0);
    std::ofstream(file) << "\x89PNG\r\n broken";
    const ThumbnailCache cache(Folder());
    const PictureFile picture = Listed(file);
    EXPECT_FALSE(cache.Get(picture));
    EXPECT_FALSE(fs::exists(cache.FileFor(picture)));
    // A damaged cache file is made again, not shown.
    const PictureFile good = Listed(test::WritePicture(PicturesDir(), 1));
    fs::create_directories(Folder());
    std::ofstream(cache.FileFor(good)) << "damaged";
    EXPECT_TRUE(cache.Get(good));
    // Only the good picture counts: the broken one produced nothing.
    EXPECT_EQ(cache.Made(), 1);
}

}  // namespace
}  // namespace app
