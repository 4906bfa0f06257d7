/*
 * Checks which file names count as the game's own pictures and in what order a folder's pictures
 * are listed. The name check works on plain strings, while the listing runs over real files that
 * the test writes first. The expected order follows the time in the name and then the number after
 * it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "session/gallery/PictureFiles.h"
#include "support/GeneratedPictures.h"
#include "support/TestRuntime.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using gallery::IsGamePicture;
using gallery::ListPictures;

// Each rejected name breaks the pattern in one way. The last one carries twenty nines, more than a
// 64-bit integer can hold, and has to be turned down like the others.
TEST(PictureNamesTest, OnlyTheGamesOwnNamesArePictures) {
    const struct {
        const char* name;
        bool game;
    } cases[] = {
        {"BixPainter-1280x720-20261224093015.png", true},
        {"BixPainter-1280x720-20261224093015-2.png", true},
        {"BixPainter-800x600-20250101000000-17.png", true},
        {"BixPainter-1280x720-2026122409301.png", false},  // a digit short
        {"BixPainter-1280x720-20261224093015.jpg", false},
        {"BixPainter-1280x720-20261224093015.png.part", false},
        {"Screenshot-1280x720-20261224093015.png", false},
        {"holiday.png", false},
        {"BixPainter-.png", false},
        {"BixPainter-1280x720-20261224093015-99999999999999999999.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsGamePicture(c.name), c.game) << c.name;
}

class PictureListingTest : public test::TestRuntime {};

TEST_F(PictureListingTest, NewestFirstAndOnlyTheGamesPictures) {
    const fs::path folder = PicturesDir();
    test::WritePictures(folder, 3);  // minutes 0, 1, 2
    // Two more in the same second as picture 1, as the capture numbers them.
    const std::string second = test::PictureName(1).stem().string();
    // The numbers 2 and 10 are chosen because they sort differently as text, where "-10" comes
    // before "-2". As numbers 10 is the newer, and the name without a number is the oldest of its
    // second.
    fs::copy_file(folder / test::PictureName(1), folder / (second + "-2.png"));
    fs::copy_file(folder / test::PictureName(1), folder / (second + "-10.png"));
    std::ofstream(folder / "holiday.png") << "not ours";
    std::ofstream(folder / "BixPainter-notes.txt") << "not a picture";
    fs::create_directories(folder / test::PictureName(9));  // a folder with a picture's name

    std::vector<std::string> names;
    for (const auto& p : ListPictures(folder)) names.push_back(p.path.filename().string());
    const std::vector<std::string> expected = {test::PictureName(2).string(), second + "-10.png",
                                               second + "-2.png", test::PictureName(1).string(),
                                               test::PictureName(0).string()};
    EXPECT_EQ(names, expected);
    // A missing folder counts as an empty one and raises no error.
    EXPECT_TRUE(ListPictures(folder / "missing").empty());
}

}  // namespace
}  // namespace app
