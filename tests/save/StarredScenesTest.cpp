// The stars of completed scenes are kept in the save under a key of their own: a save without
// the key loads with no stars, and a save with it goes through a build that knows nothing of
// stars (which keeps the keys it does not read) and comes back with its stars.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/save/SaveCrypto.h"
#include "save/GameDataFixture.h"

namespace app {
namespace {

using GDM = GameDataManager;

class StarredScenes : public test::GameDataTest {
  protected:
    // A plain-text save from the fixtures, put in place and imported as a player would.
    void ImportFixture(const std::string& name) {
        std::ifstream in(Fixture("saves/" + name), std::ios::binary);
        PutSave({std::istreambuf_iterator<char>(in), {}});
        GDM::SetEncryptedData();
        ASSERT_TRUE(tips.empty());
        Restart();
    }
    SaveJson Plain() const {
        return SaveJson::parse(SaveCrypto::Decrypt(SaveBytes(), GDM::kDefaultPassword));
    }
    // What a build from before stars does with the file: it reads and writes back only the
    // records it knows, through the same store.
    void RunOlderBuild() {
        Restart();
        SaveSettings s = GDM::settings.Clone();
        s.password = GDM::kDefaultPassword;
        SaveStore::LoadIntoCache(s);
        auto progress = SaveStore::Load("PaintSceneData", std::map<int, PaintSceneData>{}, s);
        auto guide = SaveStore::Load("Guide", Guide{}, s);
        progress[1] = PaintSceneData{.sceneIndex = 1};
        SaveStore::Save("PaintSceneData", progress, s);
        SaveStore::Save("Guide", guide, s);
        SaveStore::StoreCachedFile(s);
        Restart();
    }
};

TEST_F(StarredScenes, StarsAreKeptAcrossARestartAndWrittenAtOnce) {
    GDM::GameStartLoadData();
    EXPECT_TRUE(GDM::starredScenes.empty());
    ASSERT_TRUE(GDM::StarScenes({5, 0, 5}));
    EXPECT_EQ(GDM::starredScenes, (std::vector<int>{0, 5}));
    EXPECT_EQ(Plain()["StarredScenes"]["value"], SaveJson::array({0, 5}));  // on disk already
    Restart();
    GDM::GameStartLoadData();
    EXPECT_TRUE(GDM::IsStarred(0) && GDM::IsStarred(5));
    EXPECT_FALSE(GDM::IsStarred(3));
}

TEST_F(StarredScenes, ASaveFromBeforeStarsLoadsWithNone) {
    ImportFixture("before-stars.json");
    GDM::GameStartLoadData();
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(GDM::starredScenes.empty());
    ASSERT_EQ(GDM::paintSceneDataList.count(5), 1u);
    EXPECT_EQ(GDM::paintSceneDataList[5].paintItemsData.size(), 3u);
    EXPECT_FALSE(Plain().contains("StarredScenes"));  // none written while none was given
}

TEST_F(StarredScenes, StarsComeBackThroughABuildThatDoesNotKnowThem) {
    ImportFixture("with-stars.json");
    GDM::GameStartLoadData();
    ASSERT_EQ(GDM::starredScenes, (std::vector<int>{0, 5}));
    // The records an older build reads are unchanged in shape.
    const SaveJson doc = Plain();
    EXPECT_EQ(doc["PaintSceneData"]["type"], "Dictionary<int,PaintSceneData>");
    for (const char* field : {"sceneIndex", "paintItemsData", "offset"})
        EXPECT_TRUE(doc["PaintSceneData"]["value"]["5"].contains(field)) << field;
    EXPECT_EQ(doc["PaintSceneData"]["value"]["5"].size(), 3u);

    RunOlderBuild();
    EXPECT_EQ(Plain()["PaintSceneData"]["value"].size(), 3u);  // the older build did write
    GDM::GameStartLoadData();
    EXPECT_EQ(GDM::starredScenes, (std::vector<int>{0, 5}));
    EXPECT_EQ(GDM::paintSceneDataList.count(1), 1u);
}

TEST_F(StarredScenes, ClearingProgressTakesTheStarsAndRestoringBringsThemBack) {
    GDM::GameStartLoadData();
    ASSERT_TRUE(GDM::StarScenes({3}));
    ASSERT_TRUE(GDM::ClearProgress());
    EXPECT_TRUE(GDM::starredScenes.empty());
    ASSERT_TRUE(GDM::RestoreClearedProgress());
    EXPECT_EQ(GDM::starredScenes, std::vector<int>{3});
}

TEST_F(StarredScenes, AStarThatCannotBeWrittenSaysSoAndStaysForTheRun) {
    GDM::GameStartLoadData();
    GDM::isStopSaveToFile = true;  // as after a save that could not be read at start
    EXPECT_FALSE(GDM::StarScenes({2}));
    EXPECT_TRUE(GDM::IsStarred(2));
    EXPECT_TRUE(GDM::StarScenes({2}));  // nothing new to write
}

}  // namespace
}  // namespace app
