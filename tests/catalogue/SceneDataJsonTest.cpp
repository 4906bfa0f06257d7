/*
 * Checks the scene format in both directions and the loading of a whole folder of scene files.
 * Sample builds one scene that goes to text and back, while a table of bad documents fixes the
 * exact error message for each. The catalogue tests go through LoadSceneDataList, where a scene's
 * index matters: first with the shipped scenes, then with a temporary folder in which two bad
 * files must not shift the scenes after them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "catalogue/SceneCatalogue.h"
#include "catalogue/SceneDataJson.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"

namespace app {
namespace {

SceneData Sample() {
    // The description holds a backslash and the letter n as two characters, not a line break; the
    // shipped scenes are searched for the same pair below.
    SceneData s{.isFreedom = false,
                .sceneName = "森林",
                .sceneDes = "种树\\n找钥匙",
                .bgm = "sounds/wood.ogg"};
    s.paintItemDatas.push_back({.buttonId = "tree",
                                .buttonImage = {"emoji:🌳"},
                                .paintItemImage = {{"emoji:🌳"}},
                                .spriteDatas = {{"🌳", {"emoji:🌳"}, "Tree", false}}});
    s.staticItems.push_back({{"sprites/pond.svg"}, {1.2f, -3.5f, 0.1f}, "Key"});
    s.background = {"sprites/bg-wood.svg"};
    // With a name, a scale and a pivot of its own, this sprite cannot be written as a bare path,
    // so it brings out the record form; the plain sprites around it cover the short form.
    SpriteRef big{"emoji:🌳"};
    big.name = "big-tree";
    big.pixelsPerUnit = 70;
    big.pivot = {0.5f, 0.1f};
    s.paintItemDatas[0].paintItemImage.push_back(big);
    s.paintItemDatas[0].spriteDatas.push_back({"big-tree", big, "Tree", false});
    // An empty tag together with "drive", one of the two values accepted for alive, covers a
    // sprite that moves but has no tag.
    s.paintItemDatas.push_back({.buttonId = "bus",
                                .buttonImage = {"emoji:🚌"},
                                .paintItemImage = {{"emoji:🚌"}},
                                .spriteDatas = {{"🚌", {"emoji:🚌"}, "", false, "drive"}}});
    s.staticItems.push_back(
        {.sprite = {"emoji:🌞"}, .position = {-4, 2.5f, 0}, .night = {"emoji:🌙"}});
    s.sky = true;
    return s;
}

TEST(SceneDataJsonTest, RoundTripsEveryFieldWithShortNumbers) {
    const std::string text = FormatCatalogueJson(SceneDataToJson(Sample()));
    // 1.2f is not exactly 1.2: widened to double it would print as 1.2000000476837158. The short
    // form shows that the writer keeps only the digits a float needs.
    EXPECT_NE(text.find("\"position\": [1.2, -3.5, 0.1]"), std::string::npos) << text;
    // The brace directly after isAnimal shows that an empty alive is not written at all.
    EXPECT_NE(
        text.find(R"({"spriteId": "🌳", "sprite": "emoji:🌳", "tag": "Tree", "isAnimal": false})"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            R"("sprite": {"path": "emoji:🌳", "name": "big-tree", "pixelsPerUnit": 70, "pivot": [0.5, 0.1]})"),
        std::string::npos)
        << text;
    const SceneData back = SceneDataFromJson(OrderedJson::parse(text), "x.json");
    EXPECT_EQ(back, Sample());
    // Formatting what was read must give the same text again, so loading and saving an unchanged
    // scene leaves its file as it was.
    EXPECT_EQ(FormatCatalogueJson(SceneDataToJson(back)), text);
}

TEST(SceneDataJsonTest, LeftOutFieldsKeepTheirDefaults) {
    // A null counts as left out: bgm ends up empty instead of raising a type error.
    const SceneData s =
        SceneDataFromJson(nlohmann::json::parse(R"({"sceneName": "空", "bgm": null})"), "x.json");
    EXPECT_EQ(s.sceneName, "空");
    EXPECT_FALSE(s.isFreedom);
    EXPECT_TRUE(s.paintItemDatas.empty());
    EXPECT_TRUE(s.bgm.empty());
    EXPECT_FALSE(s.sky);
}

TEST(SceneDataJsonTest, ErrorsNameTheFileAndThePlace) {
    // Each message is the whole error text: file, path to the value, then the complaint. In the
    // third document the empty record {} is accepted as family 0, so the bad tag 3 is reported at
    // paintItemDatas[1].spriteDatas[0].tag. 1e39 is a valid double but lies above the largest
    // float, about 3.4e38, hence "out of range" rather than "expected a number".
    const struct {
        const char* doc;
        const char* message;
    } cases[] = {
        {R"([])", "f.json: top level: expected a record {...}"},
        {R"({"isFreedom": 1})", "f.json: isFreedom: expected true or false"},
        {R"({"paintItemDatas": [{}, {"spriteDatas": [{"tag": 3}]}]})",
         "f.json: paintItemDatas[1].spriteDatas[0].tag: expected a text in quotes"},
        {R"({"staticItems": [{"position": [1, "2"]}]})",
         "f.json: staticItems[0].position[1]: expected a number"},
        {R"({"staticItems": [{"position": [1, 1e39]}]})",
         "f.json: staticItems[0].position[1]: number out of range"},
        {R"({"background": {"path": "a.svg", "pixelsPerUnit": 1e300}})",
         "f.json: background.pixelsPerUnit: number out of range"},
        {R"({"background": {"path": "a.svg", "pivot": [0, -1e39]}})",
         "f.json: background.pivot[1]: number out of range"},
        {R"({"staticItems": [{"position": 4}]})",
         "f.json: staticItems[0].position: expected a position [x, y, z]"},
        {R"({"paintItemDatas": [{"spriteData": []}]})",
         "f.json: paintItemDatas[0].spriteData: unknown field"},
        {R"({"background": {"path": "a.svg", "pixelsPerUnit": 0}})",
         "f.json: background.pixelsPerUnit: expected a number above 0"},
        {R"({"paintItemDatas": [{"paintItemImage": ["a.svg", {"emoji": 5}]}]})",
         "f.json: paintItemDatas[0].paintItemImage[1].emoji: expected a text in quotes"},
        {R"({"paintItemDatas": [{"spriteDatas": [{"alive": "fly"}]}]})",
         "f.json: paintItemDatas[0].spriteDatas[0].alive: expected \"drive\" or \"float\""},
        {R"({"sky": "yes"})", "f.json: sky: expected true or false"},
    };
    for (const auto& c : cases) {
        try {
            SceneDataFromJson(nlohmann::json::parse(c.doc), "f.json");
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining documents are still tried.
            ADD_FAILURE() << "no error for " << c.doc;
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(SceneCatalogueTest, ShippedScenesLoadInFileNameOrderWithTheirTasks) {
    const auto list = LoadSceneDataList("SceneData");
    // Scenes 0 to 2 are indexed directly below, so a shorter list has to end the test here.
    ASSERT_GE(list.size(), 5u);
    // Gathers tags from the paintable sprites and the fixed items alike, because a scene may
    // supply a tag through either; empty tags are skipped.
    auto tags = [](const SceneData& s) {
        std::set<std::string> out;
        for (const auto& f : s.paintItemDatas)
            for (const auto& v : f.spriteDatas)
                if (!v.tag.empty()) out.insert(v.tag);
        for (const auto& d : s.staticItems)
            if (!d.tag.empty()) out.insert(d.tag);
        return out;
    };
    const std::set<std::string> scene0 = tags(*list[0]), scene1 = tags(*list[1]),
                                scene2 = tags(*list[2]);
    for (const char* t : {"BixHome", "BusStation", "Road", "Tree"})
        EXPECT_TRUE(scene0.count(t)) << t;
    for (const char* t : {"Tree", "Key"}) EXPECT_TRUE(scene1.count(t)) << t;
    for (const char* t : {"BixHome", "School", "House", "Road"}) EXPECT_TRUE(scene2.count(t)) << t;
    bool animals = false, free = false;
    // From index 3 on, no fixed position is expected: it is enough that some task scene has an
    // animal and some scene is free. Animals in a free scene do not count.
    for (size_t i = 3; i < list.size(); ++i) {
        free = free || list[i]->isFreedom;
        for (const auto& f : list[i]->paintItemDatas)
            for (const auto& v : f.spriteDatas)
                animals = animals || (v.isAnimal && !list[i]->isFreedom);
    }
    EXPECT_TRUE(animals) << "a later task scene with animals";
    EXPECT_TRUE(free) << "a free scene";
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(list[i]->sceneName.empty()) << i;
        EXPECT_FALSE(list[i]->paintItemDatas.empty()) << i;
        if (!list[i]->isFreedom) {
            EXPECT_NE(list[i]->sceneDes.find("\\n"), std::string::npos)
                << "a task told in lines: " << i;
        }
    }
}

TEST(SceneCatalogueTest, UnparsableOrInvalidFileKeepsItsPlaceAsAnEmptyScene) {
    const auto assets =
        std::filesystem::temp_directory_path() /
        ("bix-catalogue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    const auto folder = assets / "Resources" / "Scenes";
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before they are loaded.
    std::ofstream(folder / "00-a.json") << R"({"sceneName": "A"})";
    std::ofstream(folder / "01-broken.json") << R"({"sceneName": )";
    std::ofstream(folder / "02-wrong.json") << R"({"sceneName": 3})";
    std::ofstream(folder / "03-d.json") << R"({"sceneName": "D"})";
    Paths::SetAssets(assets);
    // Drops earlier lines, so the log checks at the end see only what this load reported.
    Log::ClearLines();
    const auto list = LoadSceneDataList("Scenes");
    // The path is reset and the folder removed before the first assertion, so a failure cannot
    // leave later tests pointed at this folder.
    Paths::Reset();
    std::filesystem::remove_all(assets);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->sceneName, "A");
    // A scene that cannot be read takes its file name as its name. If the two bad files were
    // skipped instead, "D" would move from index 3 to index 1.
    EXPECT_EQ(list[1]->sceneName, "01-broken.json");
    EXPECT_EQ(list[2]->sceneName, "02-wrong.json");
    EXPECT_EQ(list[3]->sceneName, "D");
    EXPECT_TRUE(Log::Contains("01-broken.json: line 1"));
    EXPECT_TRUE(Log::Contains("02-wrong.json: sceneName: expected a text in quotes"));
}

}  // namespace
}  // namespace app
