/*
 * Checks how game records turn into JSON and back: their defaults, their stored key names, and
 * which inputs throw instead of being read. The conversions go through SaveType<T>::Write and
 * SaveType<T>::Read, and RoundTrip puts real text between the two. The last test reads stored
 * fixtures and lets a reduced placement record stand for an older build, so old saves are read by
 * the current record and new saves by the old one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "catalogue/ApplicationData.h"
#include "catalogue/Guide.h"
#include "catalogue/OverrideGameData.h"
#include "catalogue/PaintSceneData.h"
#include "catalogue/PlayerData.h"

namespace app {

// The placement record as the builds before sticker transforms declared it: what an older
// build reads a newer save with.
struct PlacementBeforeTransforms {
    std::string buttonId, spriteId;
    Vec3 itemPosition;
    int order = 0;
};
// Scale, rotation and flipX are absent from this list, so reading a newer save through this record
// meets them as unknown fields.
RUNTIME_SAVE_RECORD(PlacementBeforeTransforms, buttonId, spriteId, itemPosition, order)

namespace {

SaveJson SaveFixture(const std::string& name) {
    std::ifstream in(std::string(BIX_TEST_FIXTURES_DIR) + "/saves/" + name);
    return SaveJson::parse(in);
}

template <class T>
T RoundTrip(const T& value) {
    // Dumping to text and parsing again makes number formatting part of the check; handing the
    // written value straight to Read would skip it.
    return SaveType<T>::Read(SaveJson::parse(SaveType<T>::Write(value).dump()));
}

TEST(SavedRecords, NewProgressRecordIsEmptyNotMissing) {
    PaintSceneData d;
    EXPECT_EQ(d.sceneIndex, 0);
    EXPECT_TRUE(d.paintItemsData.empty());
    EXPECT_EQ(d.offset, Vec3());
    const SaveJson j = SaveType<PaintSceneData>::Write(d);
    // j is const, so indexing a missing key would not create it; the assertion ends the test
    // before the next line could do that.
    ASSERT_TRUE(j.contains("paintItemsData"));
    EXPECT_TRUE(j["paintItemsData"].is_array());
}

TEST(SavedRecords, ProgressKeepsNegativeOrderAndPositions) {
    PaintSceneData d;
    d.sceneIndex = 3;
    d.offset = {0, 1, 0};
    // 1.5 and -2.25 are exact in binary, so the positions can be compared with plain equality
    // after the trip through text.
    d.paintItemsData.push_back({"a1b2", "s7", {1.5f, -2.25f, 0}, -3});
    d.paintItemsData.push_back({"c3d4", "s1", {0, 0, 0}, 2});
    const PaintSceneData back = RoundTrip(d);
    EXPECT_EQ(back.sceneIndex, 3);
    EXPECT_EQ(back.offset, Vec3(0, 1, 0));
    ASSERT_EQ(back.paintItemsData.size(), 2u);
    EXPECT_EQ(back.paintItemsData[0].buttonId, "a1b2");
    EXPECT_EQ(back.paintItemsData[0].spriteId, "s7");
    EXPECT_EQ(back.paintItemsData[0].itemPosition, Vec3(1.5f, -2.25f, 0));
    EXPECT_EQ(back.paintItemsData[0].order, -3);
    EXPECT_EQ(back.paintItemsData[1].order, 2);
}

TEST(SavedRecords, FieldNamesAreTheStoredNames) {
    // Under another key, an existing save would read as if the field were missing and fall back to
    // its default, so the spellings are fixed here, appVerson included.
    ApplicationData app;
    const SaveJson j = SaveType<ApplicationData>::Write(app);
    for (const char* name : {"appVerson", "newsTip", "adsVoucherCount", "hasRateGame",
                             "hasShowRateGame", "promocodeList"})
        EXPECT_TRUE(j.contains(name)) << name;
    EXPECT_EQ(j["appVerson"], "0");
    const SaveJson o = SaveType<OverrideGameData>::Write({});
    for (const char* name : {"toponAppId", "toponAppKey", "rewardAdsId"})
        EXPECT_TRUE(o.contains(name)) << name;
    EXPECT_TRUE(SaveType<Guide>::Write({}).contains("showSceneDes"));
    // Counts the keys, so a field added to or dropped from the stored placement shows up here.
    EXPECT_EQ(SaveType<PaintItemPositionData>::Write({}).size(), 7u);
}

TEST(SavedRecords, InitGivesFreshIdsAndTheName) {
    PlayerData a, b;
    a.Init();
    b.Init();
    const std::regex hex32("^[0-9a-f]{32}$");
    EXPECT_TRUE(std::regex_match(a.playerId, hex32)) << a.playerId;
    EXPECT_TRUE(std::regex_match(b.playerId, hex32)) << b.playerId;
    // A constant id would pass the pattern twice; only comparing two records shows that Init makes
    // a new one.
    EXPECT_NE(a.playerId, b.playerId);
    EXPECT_EQ(a.playerName, "Bix");
    EXPECT_EQ(b.playerName, "Bix");
}

TEST(SavedRecords, MissingFieldsKeepDefaultsWrongTypesAreErrors) {
    const Guide g = SaveType<Guide>::Read(SaveJson::object());
    EXPECT_TRUE(g.showSceneDes.empty());
    // Only one key is given: 4 comes from the input, while appVerson stays at its default "0".
    const ApplicationData app = SaveType<ApplicationData>::Read(SaveJson{{"adsVoucherCount", 4}});
    EXPECT_EQ(app.adsVoucherCount, 4);
    EXPECT_EQ(app.appVerson, "0");

    EXPECT_ANY_THROW(SaveType<PlayerData>::Read(SaveJson{{"playerId", 12}}));
    EXPECT_ANY_THROW(SaveType<Guide>::Read(SaveJson{{"showSceneDes", "1,2"}}));
    EXPECT_ANY_THROW(SaveType<PaintSceneData>::Read(SaveJson::array()));
    // Map keys are text in JSON and must convert to int; "x1" does not, though its value is an
    // acceptable empty record. The extra parentheses keep the comma inside std::map<int,
    // PaintSceneData> from splitting the macro argument.
    EXPECT_ANY_THROW(
        (SaveType<std::map<int, PaintSceneData>>::Read(SaveJson{{"x1", SaveJson::object()}})));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(SavedRecords, PlacementTransformsAreOptionalBothWays) {
    // A save from before: the catalogue size, unturned, not mirrored.
    const auto before =
        SaveType<PaintItemPositionData>::Read(SaveFixture("placement-before-transforms.json"));
    EXPECT_EQ(before.spriteId, "tree-0");
    EXPECT_EQ(before.order, 2);
    EXPECT_EQ(before.scale, 1);
    EXPECT_EQ(before.rotation, 0);
    EXPECT_FALSE(before.flipX);
    // A save from now.
    const SaveJson withTransforms = SaveFixture("placement-with-transforms.json");
    const auto now = SaveType<PaintItemPositionData>::Read(withTransforms);
    EXPECT_FLOAT_EQ(now.scale, 2.5f);
    EXPECT_FLOAT_EQ(now.rotation, -30);
    EXPECT_TRUE(now.flipX);
    // Compared as JSON values, so a field lost, added or altered by reading and writing would
    // fail.
    EXPECT_EQ(SaveType<PaintItemPositionData>::Write(now), withTransforms);
    // An older build reads past the new fields and keeps the placement itself.
    const auto older = SaveType<PlacementBeforeTransforms>::Read(withTransforms);
    EXPECT_EQ(older.buttonId, "tree");
    EXPECT_EQ(older.itemPosition, Vec3(1.5f, -2.25f, 0));
    EXPECT_EQ(older.order, 2);
    // What that older build writes back loads here as an untransformed sticker.
    const auto back = SaveType<PaintItemPositionData>::Read(
        SaveJson::parse(SaveType<PlacementBeforeTransforms>::Write(older).dump()));
    // The older record never held the scale 2.5 or the mirroring, so its text lacks them and the
    // defaults apply.
    EXPECT_EQ(back.scale, 1);
    EXPECT_FALSE(back.flipX);
}

}  // namespace
}  // namespace app
