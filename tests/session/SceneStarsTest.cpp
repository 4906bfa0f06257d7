// A completed scene's chooser card wears a star from then on: kept in the save, shown after a
// restart, given on load to a scene finished before stars were kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "catalogue/StoryOrder.h"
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
    // The scenes whose chooser cards wear the star (the story's cards stand first, so a card's
    // place is not its scene's index).
    std::vector<int> CardStars() const {
        Node* root = gc_->chooseSceneItemRoot.Get();
        std::vector<Node*> cards;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (!root->Child(i)->IsDestroying()) cards.push_back(root->Child(i));
        EXPECT_EQ(cards.size(), gc_->sceneDataList.size());
        const std::vector<int> order =
            ChooserOrder(gc_->storyOrder, static_cast<int>(gc_->sceneDataList.size()));
        std::vector<int> stars;
        for (size_t k = 0; k < cards.size() && k < order.size(); ++k) {
            Node* star = cards[k]->Find("Star");
            EXPECT_NE(star, nullptr);
            if (star && star->ActiveSelf()) stars.push_back(order[k]);
        }
        std::sort(stars.begin(), stars.end());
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
