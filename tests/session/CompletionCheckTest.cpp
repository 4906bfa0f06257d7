/*
 * Plays whole scenes with stickers and checks when the complete and uncomplete indicators change
 * and how often the success sound starts. Stickers are put or dragged, a check follows on a later
 * frame, and the tests step the frames before they look. CompletionRulesTest covers the distances
 * and counts themselves; here they are only met or broken.
 */
#include <gtest/gtest.h>

#include "session/StickerFixture.h"
#include "sound/SoundManager.h"

namespace app {
namespace {

class CompletionCheckTest : public test::StickerFixture {
  protected:
    // The base fixture goes first because the success source used below comes from it. The manager
    // is told not to play on awake, and the source gets a real clip so that a play yields a player
    // to count.
    void SetUp() override {
        StickerFixture::SetUp();
        Node* sm = EmptyScene().CreateNode("SoundManager");
        sm->AddComponent<SoundManager>()->isPlayOnAwake = false;
        success->clip = AudioClip::Load("audio/success.ogg");
    }
    // Each play of the success sound hands out a new player while the last still sounds.
    int SuccessPlays() {
        // Counting works by polling: a play is seen only if its player exists at the time of a
        // call. Asking twice during one play gives 1 both times, since the player is the same.
        AudioPlayer* now = success->Player();
        if (now && now != lastPlayer_) {
            lastPlayer_ = now;
            ++plays_;
        }
        return plays_;
    }
    // Both indicators are tested, so a state with both or neither showing is neither Complete nor
    // Uncomplete.
    bool Complete() const { return complete->ActiveSelf() && !uncomplete->ActiveSelf(); }
    bool Uncomplete() const { return !complete->ActiveSelf() && uncomplete->ActiveSelf(); }

    // Used only for comparing addresses, never read through.
    AudioPlayer* lastPlayer_ = nullptr;
    int plays_ = 0;
};

TEST_F(CompletionCheckTest, Scene0TurnsCompleteWithTheSuccessSoundOnce) {
    Open(0);
    EXPECT_TRUE(Uncomplete());
    // Eleven trees from x = -5 to x = -2, the smallest number the rule takes. The station is 4.9
    // from the home (limit 5) and the road 1.9 from the station (limit 2).
    for (int i = 0; i < 11; ++i) Put("tree", {-5.0f + i * 0.3f, 3});
    Put("home", {0, 0});
    PaintItem* stop = Put("stop", {4.9f, 0});
    Put("road", {4.9f, 1.9f});
    Step(2);
    EXPECT_TRUE(Complete());
    EXPECT_EQ(SuccessPlays(), 1);
    Step(5);
    EXPECT_EQ(SuccessPlays(), 1);

    // Dragging the station away fails the rule; back again it plays once more.
    pointer.PressWorld({4.9f, 0});
    // From here the station is about 6.6 from the home and 5.0 from the road, so both distances
    // fail.
    pointer.MoveToWorld({5.9f, -3});
    pointer.Release();
    Step(2);
    EXPECT_TRUE(Uncomplete());
    // The station is grabbed where it really lies now, which need not be exactly where the pointer
    // let go.
    pointer.PressWorld(stop->GetNode()->Position().xy());
    pointer.MoveToWorld({4.9f, 0});
    pointer.Release();
    Step(2);
    EXPECT_TRUE(Complete());
    EXPECT_EQ(SuccessPlays(), 2);
}

TEST_F(CompletionCheckTest, ATaggedDecorationCountsLikeASticker) {
    // The scene's data is changed before Open, which builds the buttons and the scenery from it.
    gc->sceneDataList[2]->paintItemDatas.push_back(test::Family("school", "School"));
    gc->sceneDataList[2]->paintItemDatas.push_back(test::Family("house", "House"));
    gc->sceneDataList[2]->staticItems = {
        StaticSpriteData{SpriteRef{"emoji:🛣"}, {-4, -3, 0}, "Road"}};
    Open(2);
    Put("home", {0, 0});
    Put("school", {5.9f, 0});
    for (int i = 0; i < 7; ++i) Put("house", {-3.0f + i * 0.5f, 2});
    for (int i = 0; i < 5; ++i) Put("road", {-3.0f + i * 0.5f, -2});
    Step(2);
    EXPECT_TRUE(Complete());  // five roads placed and one in the scenery
}

TEST_F(CompletionCheckTest, ALaterSceneIsCompleteAtOnceWithoutTheSound) {
    Open(3);
    EXPECT_TRUE(Complete());
    EXPECT_EQ(SuccessPlays(), 0);
}

TEST_F(CompletionCheckTest, AFreeSceneShowsNeitherIndicatorAndIgnoresRequests) {
    Open(4);
    Put("home", {0, 0});
    Step(3);
    // Even a direct request must leave the flag false, so no check is pending for a free scene.
    gc->CheckSceneComplete();
    EXPECT_FALSE(gc->isCheckingSceneComplete);
    EXPECT_FALSE(complete->ActiveSelf());
    EXPECT_FALSE(uncomplete->ActiveSelf());
}

TEST_F(CompletionCheckTest, ManyRequestsMakeOneCheckOneFrameLater) {
    Open(3);
    // The indicator already shows after the opening. Hiding it by hand lets the test see the check
    // itself turn it on again.
    complete->SetActive(false);
    for (int i = 0; i < 50; ++i) gc->CheckSceneComplete();
    EXPECT_TRUE(gc->isCheckingSceneComplete);
    EXPECT_FALSE(complete->ActiveSelf());
    Step();
    EXPECT_FALSE(gc->isCheckingSceneComplete);
    EXPECT_TRUE(complete->ActiveSelf());
}

}  // namespace
}  // namespace app
