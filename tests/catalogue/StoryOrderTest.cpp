/*
 * Checks which chooser cards are open, in what order scenes are listed, and which story entries of
 * catalogue.json count. The first tests pass plain lists of scene indexes; the later ones use
 * LoadStoryOrder, which takes the number of scenes and so can turn away indexes beyond it. The
 * last test holds the shipped scenes against the shipped story.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "catalogue/StoryOrder.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "support/ShippedScenes.h"
#include "support/TestAssets.h"

namespace app {
namespace {

// The lock rule over a story of three: free mode opens everything; otherwise a card opens when
// the one before it in the story is done, the first always, a scene outside the story always.
TEST(StoryOrder, ACardOpensWhenTheOneBeforeItIsDoneOrInFreeMode) {
    // The story order differs from the index order, so scene 2 waits for scene 0, not for scene 1.
    const std::vector<int> story = {4, 0, 2};
    struct Case {
        int scene;
        bool freeMode;
        std::vector<int> done;
        bool open;
    };
    // With 4 and 2 done, scene 2 stays closed: its own completion does not help while scene 0 is
    // open work. With 0 and 4 done it opens, whatever order they are listed in. Scene 3 is outside
    // the story.
    const Case cases[] = {
        {0, true, {}, true},       {2, true, {}, true},    {0, false, {}, false},
        {0, false, {4}, true},     {2, false, {4}, false}, {2, false, {0}, true},
        {2, false, {4, 2}, false}, {4, false, {}, true},   {3, false, {}, true},
        {2, false, {0, 4}, true},
    };
    for (const Case& c : cases) {
        const auto done = [&](int s) {
            return std::find(c.done.begin(), c.done.end(), s) != c.done.end();
        };
        EXPECT_EQ(StoryCardOpen(story, c.scene, c.freeMode, done), c.open)
            << "scene " << c.scene << (c.freeMode ? " free" : " story") << ", " << c.done.size()
            << " done";
    }
    // With an empty story each scene lies outside it, so the card is open though nothing is done.
    EXPECT_TRUE(StoryCardOpen({}, 1, false, [](int) { return false; }));
}

TEST(StoryOrder, TheChooserListsTheStoryFirstThenTheOthersByIndex) {
    EXPECT_EQ(ChooserOrder({3, 0, 1}, 5), (std::vector<int>{3, 0, 1, 2, 4}));
    EXPECT_EQ(ChooserOrder({}, 3), (std::vector<int>{0, 1, 2}));
    // A catalogue cut short keeps every scene it has, once.
    EXPECT_EQ(ChooserOrder({4, 1}, 3), (std::vector<int>{1, 0, 2}));
}

TEST(StoryOrder, EntriesThatNameNoSceneOrComeTwiceAreLeftOutAndSaidSo) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("bix-story-" + std::to_string(std::random_device{}()));
    test::WriteTextFile(dir / "catalogue.json",
                        R"({"format": 1, "assets": [], "story": [2, 0, 2, 9, -1, "x", 1.5, 1]})");
    Paths::SetAssets(dir);
    Log::ClearLines();
    // Valid indexes are 0 to 2. The second 2 is a repeat, 9 and -1 are out of range, "x" and 1.5
    // are not whole numbers: five entries dropped, with one error line each.
    EXPECT_EQ(LoadStoryOrder(3), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Log::ErrorLines().size(), 5u);
    test::WriteTextFile(dir / "catalogue.json", R"({"format": 1, "assets": []})");
    EXPECT_TRUE(LoadStoryOrder(3).empty());
    test::WriteTextFile(dir / "catalogue.json", R"({"format": 1, "assets": [], "story": 3})");
    EXPECT_TRUE(LoadStoryOrder(3).empty());
    Paths::Reset();
    std::filesystem::remove_all(dir);
}

// Every task scene is a stop of the journey and Bix is in it: a scene added later that forgets
// either fails here.
TEST(StoryOrder, EveryTaskSceneIsInTheStoryAndCarriesBixInFourPoses) {
    const auto files = test::ShippedSceneFiles();
    const std::vector<int> story = LoadStoryOrder(static_cast<int>(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        const SceneData scene = test::ShippedScene(i);
        if (scene.isFreedom) continue;
        EXPECT_NE(std::find(story.begin(), story.end(), static_cast<int>(i)), story.end())
            << files[i] << " is a task scene outside the story";
        const auto bix = std::find_if(
            scene.paintItemDatas.begin(), scene.paintItemDatas.end(), [](const PaintItemData& f) {
                // std::all_of is true for an empty range, so without the first check a family with
                // no sprites would pass for Bix.
                return !f.spriteDatas.empty() &&
                       std::all_of(f.spriteDatas.begin(), f.spriteDatas.end(),
                                   [](const SpriteData& v) { return v.tag == "Bix"; });
            });
        // Has to stop the test, since bix is dereferenced just below.
        ASSERT_NE(bix, scene.paintItemDatas.end()) << files[i] << " has no Bix family";
        std::vector<std::string> poses;
        for (const SpriteData& v : bix->spriteDatas) poses.push_back(v.sprite.ref);
        // Comparing whole lists fixes the number and order of the poses as well as their paths.
        EXPECT_EQ(poses, (std::vector<std::string>{
                             "sprites/bix/bix_standing.svg", "sprites/bix/bix_waving.svg",
                             "sprites/bix/bix_sitting.svg", "sprites/bix/bix_running.svg"}))
            << files[i];
    }
}

}  // namespace
}  // namespace app
