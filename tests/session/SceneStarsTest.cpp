// A completed scene's chooser card wears a star from then on: kept in the save, shown after a
// restart, given on load to a scene finished before stars were kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "session/MainSceneFixture.h"
#include "session/PaintItemButton.h"

namespace app {
namespace {

class SceneStarsTest : public test::MainSceneFixture {
  protected:
    void Put(const std::string& tag, Vec2 at) {
        for (auto& [id, button] : gc_->buttons)
            for (const SpriteData& v : *button->spriteDatas)
                if (v.tag == tag) {
                    button->SetPaintItem(v.spriteId, Vec3(at), 0, {});
                    return;
                }
        ADD_FAILURE() << "no variant tagged " << tag;
    }
    // The scenes whose chooser cards show their star.
    std::vector<int> CardStars() const {
        std::vector<int> stars;
        Node* root = gc_->chooseSceneItemRoot.Get();
        int index = 0;
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            if (root->Child(i)->IsDestroying()) continue;
            Node* star = root->Child(i)->Find("Star");
            EXPECT_NE(star, nullptr);
            if (star && star->ActiveSelf()) stars.push_back(index);
            ++index;
        }
        EXPECT_EQ(index, static_cast<int>(gc_->sceneDataList.size()));
        return stars;
    }
};

TEST_F(SceneStarsTest, TheSeasideDoneWearsItsStarAfterTheRestartEvenWithThePictureCleared) {
    StartMainScene();
    EXPECT_TRUE(CardStars().empty());
    Open(5);
    Put("Crab", {0, -3});
    Put("Turtle", {-4, -3});
    Step(2);
    EXPECT_FALSE(GameDataManager::IsStarred(5));  // not yet: the boat is missing
    Put("Boat", {3, 0.5f});
    Step(2);
    EXPECT_TRUE(GameDataManager::IsStarred(5));
    gc_->RestartPicture();  // cleared again: the star stays
    Step(2);
    gc_->backButton->onClick.Invoke();
    Step(5);
    EXPECT_EQ(CardStars(), std::vector<int>{5});

    StartMainScene();
    EXPECT_EQ(CardStars(), std::vector<int>{5});
}

TEST_F(SceneStarsTest, ASceneFinishedBeforeStarsGetsItsStarFromItsSavedProgress) {
    std::filesystem::copy_file(Fixture("saves/before-stars.json"), DataDir() / "GameData.gsv");
    GameDataManager::SetEncryptedData();
    StartMainScene();
    // The seaside's placements meet its goals; the home scene's one tree does not.
    EXPECT_EQ(CardStars(), std::vector<int>{5});
    EXPECT_EQ(GameDataManager::starredScenes, std::vector<int>{5});
}

TEST_F(SceneStarsTest, AFreeSceneNeverGetsAStar) {
    StartMainScene();
    Open(4);
    Put("", {0, 0});
    Step(3);
    EXPECT_TRUE(GameDataManager::starredScenes.empty());
}

}  // namespace
}  // namespace app
