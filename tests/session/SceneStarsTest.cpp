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
    // Which chooser cards show their star, in catalogue order.
    std::vector<bool> CardStars() const {
        std::vector<bool> stars;
        Node* root = gc_->chooseSceneItemRoot.Get();
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            if (root->Child(i)->IsDestroying()) continue;
            Node* star = root->Child(i)->Find("Star");
            stars.push_back(star && star->ActiveSelf());
        }
        return stars;
    }
};

TEST_F(SceneStarsTest, TheSeasideDoneWearsItsStarAfterTheRestartEvenWithThePictureCleared) {
    StartMainScene();
    EXPECT_EQ(CardStars(), std::vector<bool>(6, false));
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
    EXPECT_EQ(CardStars(), (std::vector<bool>{false, false, false, false, false, true}));

    StartMainScene();
    EXPECT_EQ(CardStars(), (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(SceneStarsTest, ASceneFinishedBeforeStarsGetsItsStarFromItsSavedProgress) {
    std::filesystem::copy_file(Fixture("saves/before-stars.json"), DataDir() / "GameData.gsv");
    GameDataManager::SetEncryptedData();
    StartMainScene();
    // The seaside's placements meet its goals; the home scene's one tree does not.
    EXPECT_EQ(CardStars(), (std::vector<bool>{false, false, false, false, false, true}));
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
