/*
 * Checks the helpers that fill in catalogue data: button ids, the variants made from a family's
 * pictures and the way back, and the report of repeated ids. Pictures and variants are matched by
 * position in their lists, so most cases use lists of unequal length to show what is kept, added
 * or cut. Variant gives its entries the id "old", which SetSpriteDatas must replace.
 */
#include <gtest/gtest.h>

#include <regex>

#include "catalogue/SceneData.h"
#include "platform/core/Log.h"

namespace app {
namespace {

bool IsFreshId(const std::string& id) {
    // The whole text must match: exactly 32 digits, with letters in lower case.
    return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

SpriteData Variant(const std::string& sprite, const std::string& tag, bool animal) {
    return SpriteData{.spriteId = "old", .sprite = {sprite}, .tag = tag, .isAnimal = animal};
}

TEST(PaintItemDataTest, SetIdGivesBlankIdsAFreshOneAndKeepsOthers) {
    // Blank covers spaces, tabs and line ends as well as the empty text.
    for (const std::string blank : {"", "  ", "\t\n"}) {
        PaintItemData f{.buttonId = blank};
        f.SetId();
        EXPECT_TRUE(IsFreshId(f.buttonId)) << "from \"" << blank << "\": " << f.buttonId;
    }
    // An id with spaces around a letter is not blank, and it is kept with its spaces.
    for (const std::string kept : {"a", " x ", "房子"}) {
        PaintItemData f{.buttonId = kept};
        f.SetId();
        EXPECT_EQ(f.buttonId, kept);
    }
}

TEST(PaintItemDataTest, RandomIdIsNewEachTime) {
    PaintItemData f{.buttonId = "home"};
    // Unlike SetId, this replaces an id that is already set.
    f.RandomId();
    const std::string first = f.buttonId;
    f.RandomId();
    EXPECT_TRUE(IsFreshId(first));
    EXPECT_TRUE(IsFreshId(f.buttonId));
    EXPECT_NE(first, f.buttonId);
}

TEST(PaintItemDataTest, SetSpriteDatasShrinksKeepingTheFirstVariantsFlags) {
    // Three pictures against five variants: the first three keep their tag and animal flag by
    // position, their id and picture are made anew from the picture list, and the last two go.
    PaintItemData f{.paintItemImage = {{"emoji:🌳"}, {"sprites/road-bend.svg"}, {"emoji:🌲"}},
                    .spriteDatas = {Variant("x", "Tree", true), Variant("y", "Road", false),
                                    Variant("z", "", true), Variant("u", "House", false),
                                    Variant("v", "Key", true)}};
    f.SetSpriteDatas();
    ASSERT_EQ(f.spriteDatas.size(), 3u);
    EXPECT_EQ(f.spriteDatas[0], (SpriteData{"🌳", {"emoji:🌳"}, "Tree", true}));
    EXPECT_EQ(f.spriteDatas[1],
              (SpriteData{"road-bend", {"sprites/road-bend.svg"}, "Road", false}));
    // An empty tag is kept as it is, and the flag beside it survives.
    EXPECT_EQ(f.spriteDatas[2], (SpriteData{"🌲", {"emoji:🌲"}, "", true}));
}

TEST(PaintItemDataTest, SetSpriteDatasGrowsWithUntaggedVariants) {
    PaintItemData f{.paintItemImage = {{"emoji:🏠"}, {"emoji:🏡"}, {"emoji:🏘️"}},
                    .spriteDatas = {Variant("x", "BixHome", true)}};
    f.SetSpriteDatas();
    ASSERT_EQ(f.spriteDatas.size(), 3u);
    EXPECT_EQ(f.spriteDatas[0], (SpriteData{"🏠", {"emoji:🏠"}, "BixHome", true}));
    // Variants added for pictures without a partner start with no tag and the animal flag off.
    EXPECT_EQ(f.spriteDatas[1], (SpriteData{"🏡", {"emoji:🏡"}, "", false}));
    EXPECT_EQ(f.spriteDatas[2], (SpriteData{"🏘️", {"emoji:🏘️"}, "", false}));
}

TEST(PaintItemDataTest, SetSpriteDatasWithNoPicturesLeavesNoVariants) {
    // The picture list is left empty here, so the one variant has nothing to stand for.
    PaintItemData f{.spriteDatas = {Variant("x", "Tree", false)}};
    f.SetSpriteDatas();
    EXPECT_TRUE(f.spriteDatas.empty());
}

TEST(PaintItemDataTest, SetPaintItemImageOverwritesAndAppendsButKeepsTheRest) {
    // Two variants against four pictures: the first two pictures are overwritten, and `c` and `d`
    // stay, since this direction does not shorten the list.
    PaintItemData more{
        .paintItemImage = {{"a"}, {"b"}, {"c"}, {"d"}},
        .spriteDatas = {Variant("emoji:🌳", "", false), Variant("emoji:🌲", "", false)}};
    more.SetPaintItemImage();
    EXPECT_EQ(more.paintItemImage,
              (std::vector<SpriteRef>{{"emoji:🌳"}, {"emoji:🌲"}, {"c"}, {"d"}}));

    // With more variants than pictures the list grows, from one picture to two.
    PaintItemData fewer{
        .paintItemImage = {{"a"}},
        .spriteDatas = {Variant("emoji:🌳", "", false), Variant("emoji:🌲", "", false)}};
    fewer.SetPaintItemImage();
    EXPECT_EQ(fewer.paintItemImage, (std::vector<SpriteRef>{{"emoji:🌳"}, {"emoji:🌲"}}));
}

TEST(SceneDataTest, CheckReportsEveryRepeatOfAButtonId) {
    SceneData s;
    // Of the three `a` the first is accepted and the other two are reported, which makes two
    // lines; `b2` is no repeat of `b`.
    for (const char* id : {"a", "b", "a", "a", "b2"}) s.paintItemDatas.push_back({.buttonId = id});
    // The log is shared, so lines from earlier tests must go before the exact comparison.
    Log::ClearLines();
    s.Check();
    EXPECT_EQ(Log::ErrorLines(), (std::vector<std::string>{"buttonId 重复:a", "buttonId 重复:a"}));
    // Check just reports: the repeated entries stay in the list with their ids.
    EXPECT_EQ(s.paintItemDatas.size(), 5u);
    EXPECT_EQ(s.paintItemDatas[2].buttonId, "a");
}

TEST(SceneDataTest, SetSpriteDatasRunsForEveryFamily) {
    SceneData s;
    s.paintItemDatas.push_back({.paintItemImage = {{"emoji:🔑"}}});
    s.paintItemDatas.push_back({.paintItemImage = {{"emoji:🐕"}, {"emoji:🐇"}}});
    s.SetSpriteDatas();
    EXPECT_EQ(s.paintItemDatas[0].spriteDatas.size(), 1u);
    ASSERT_EQ(s.paintItemDatas[1].spriteDatas.size(), 2u);
    // The second variant of the second family shows that the call reaches past the first entry of
    // both lists.
    EXPECT_EQ(s.paintItemDatas[1].spriteDatas[1].spriteId, "🐇");
}

TEST(SpriteRefTest, NamesFilesByStemAndGlyphsByCodePoints) {
    // The folder and the extension are dropped from a file's name; an emoji is named by its glyph
    // without the prefix.
    EXPECT_EQ(SpriteRef{"sprites/roads/road-cross.svg"}.Name(), "road-cross");
    EXPECT_EQ(SpriteRef{"emoji:🚏"}.Name(), "🚏");
    EXPECT_EQ(SpriteRef{"emoji:🚏"}.Glyph(), "🚏");
    EXPECT_FALSE(SpriteRef{"sprites/a.png"}.IsEmoji());
}

}  // namespace
}  // namespace app
