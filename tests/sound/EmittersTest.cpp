/*
 * Checks the two components that make sound from a scene node: one that plays an effect through
 * the sound manager, and one that switches the manager's music. The tests build a node, set its
 * fields before it wakes, then toggle the node and step time to see what an enable triggers.
 * Effects are observed by counting pool nodes in use, music by the clip and position of the
 * manager's music player. The manager has to exist before an emitter wakes, so the fixture makes
 * it in SetUp.
 */
#include <gtest/gtest.h>

#include <set>

#include "sound/ChangeBGM.h"
#include "sound/PlaySound.h"
#include "sound/SoundFixture.h"
#include "tools/GameTools.h"

namespace app {
namespace {

class EmittersTest : public test::SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        MakeManager();
        Step();
    }
    /// An emitter on a node of its own; `configure` runs before it wakes.
    PlaySound* MakeEmitter(const std::function<void(PlaySound&)>& configure) {
        Node* n = EmptyScene().CreateNode("Emitter");
        // The scope stays open until the function returns, so `configure` can still set fields
        // that are read on waking.
        BuildScope scope;
        auto* e = n->AddComponent<PlaySound>();
        configure(*e);
        return e;
    }
    /// Pool nodes in use beyond the click and music players.
    int Playing() const { return SoundPool()->CountInUse() - 2; }
};

// Nothing sounds in the frame of the enable itself; the count rises after the next step. The
// second enable brings it to 2 because the first 0.1 s chirp has not yet given its node back.
TEST_F(EmittersTest, ADefaultEmitterPlaysOneFrameAfterEachEnable) {
    ClipRef clip = test::ToneClip(0.1f, 500, 0.5f, "chirp");
    PlaySound* e = MakeEmitter([&](PlaySound& p) { p.clip = clip; });
    EXPECT_EQ(Playing(), 0);
    Step();
    EXPECT_EQ(Playing(), 1);
    ASSERT_NE(e->Player(), nullptr);
    EXPECT_EQ(e->Player()->clip, clip);
    e->node().SetActive(false);
    e->node().SetActive(true);
    Step();
    EXPECT_EQ(Playing(), 2);
}

// The second enable adds nothing, so the count stays at 1 while the first sound still holds its
// node. A direct call to Play is not bound by the once rule and takes a second node.
TEST_F(EmittersTest, PlayOnceOnlyOnTheFirstEnable) {
    PlaySound* e = MakeEmitter([](PlaySound& p) {
        p.clip = test::ToneClip(0.1f);
        p.isPlayAwake = false;
        p.isPlayAwakeOnce = true;
    });
    Step();
    EXPECT_EQ(Playing(), 1);
    e->node().SetActive(false);
    e->node().SetActive(true);
    Step();
    EXPECT_EQ(Playing(), 1);
    e->Play(Vec3());
    EXPECT_EQ(Playing(), 2);
}

TEST_F(EmittersTest, ALoopPausesWithItsNodeAndIsFreedWithIt) {
    PlaySound* e = MakeEmitter([](PlaySound& p) {
        p.clip = test::ToneClip(1.0f, 440, 0.5f, "engine");
        p.isLoop = true;
    });
    Step();
    // A handle is used because the player is destroyed later in the test; it then reads as empty,
    // where a raw pointer would dangle.
    Handle<AudioPlayer> loop(e->Player());
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(manager->loopAudios.size(), 1u);
    StepSeconds(0.3, 0.01);
    e->node().SetActive(false);
    // Pausing and resuming take effect inside SetActive, before any step. The step after the
    // enable gives a delayed play the chance to start a second loop, which must not happen.
    EXPECT_TRUE(loop->IsPaused());
    const float held = loop->Time();
    StepSeconds(0.5, 0.01);
    e->node().SetActive(true);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_FLOAT_EQ(loop->Time(), held);
    Step();
    EXPECT_EQ(e->Player(), loop.Get());  // no second loop
    EXPECT_EQ(manager->loopAudios.size(), 1u);

    e->StopSound();
    e->Play(Vec3());
    EXPECT_FALSE(loop->IsPlaying());  // Play keeps the stopped loop
    e->node().SetActive(false);
    e->node().SetActive(true);
    EXPECT_TRUE(loop->IsPlaying());  // an enable starts it from the beginning
    EXPECT_EQ(loop->Time(), 0);

    // Destroying the emitter must take the loop player with it and also drop its entry from the
    // manager's list.
    Destroy(e->GetNode());
    Step();
    EXPECT_FALSE(loop);
    EXPECT_TRUE(manager->loopAudios.empty());
}

TEST_F(EmittersTest, RandomPicksAnewEveryPlayAndKeepsThePick) {
    std::vector<ClipRef> clips{test::ToneClip(0.1f, 300, 0.5f, "a"),
                               test::ToneClip(0.1f, 400, 0.5f, "b"),
                               test::ToneClip(0.1f, 500, 0.5f, "c")};
    PlaySound* e = MakeEmitter([&](PlaySound& p) {
        p.isPlayAwake = false;
        p.isRandom = true;
        p.randomClips = clips;
    });
    std::set<std::string> seen;
    // With three equally likely clips, 30 plays miss one of them about twice in 100000 runs. The
    // 0.25 s step outlasts the 0.1 s clip, so nodes can go back between plays.
    for (int i = 0; i < 30; ++i) {
        e->Play(Vec3());
        ASSERT_NE(e->clip, nullptr);
        EXPECT_EQ(e->Player()->clip, e->clip);
        seen.insert(e->clip->Name());
        StepSeconds(0.25);
    }
    EXPECT_EQ(seen.size(), 3u);

    // With no clips to pick from, Play clears the previous pick and takes no node from the pool.
    e->randomClips.clear();
    const int before = Playing();
    e->Play(Vec3());
    EXPECT_EQ(e->clip, nullptr);
    EXPECT_EQ(Playing(), before);
}

TEST_F(EmittersTest, SwitcherOnceSwitchesAtStartOnly) {
    ClipRef tune = test::ToneClip(3.0f, 200, 0.5f, "tune");
    Node* n = EmptyScene().CreateNode("Switcher");
    ChangeBGM* s = nullptr;
    {
        BuildScope scope;
        s = n->AddComponent<ChangeBGM>();
        s->bgm = tune;
        s->isAutoStart = true;
        s->isOnce = true;
    }
    Step();
    EXPECT_EQ(manager->bgmAudio->clip, tune);
    // Clearing the music makes a second switch visible: had the re-enable switched again, the tune
    // would be back within the 0.5 s.
    manager->ChangeBGM(nullptr);
    n->SetActive(false);
    n->SetActive(true);
    StepSeconds(0.5);
    EXPECT_EQ(manager->bgmAudio->clip, nullptr);
}

TEST_F(EmittersTest, SwitcherSwitchesATenthOfASecondAfterEachEnableInGameTime) {
    ClipRef tune = test::ToneClip(3.0f, 200, 0.5f, "tune");
    Node* n = EmptyScene().CreateNode("Switcher");
    {
        BuildScope scope;
        auto* s = n->AddComponent<ChangeBGM>();
        s->bgm = tune;
        s->isAutoStart = true;
    }
    // The two checks bracket the delay: no switch after 0.08 s, switched after 0.12 s.
    StepSeconds(0.08, 0.01);
    EXPECT_EQ(manager->bgmAudio->clip, nullptr);
    StepSeconds(0.04, 0.01);
    EXPECT_EQ(manager->bgmAudio->clip, tune);
    // The manager starts a new tune about 1 s after the switch, so roughly 0.5 s has been played
    // by now.
    StepSeconds(1.5, 0.01);
    const float pos = manager->bgmAudio->Time();
    ASSERT_GT(pos, 0.3f);

    n->SetActive(false);
    n->SetActive(true);
    StepSeconds(0.2, 0.01);
    EXPECT_NEAR(manager->bgmAudio->Time(), pos + 0.2f, 0.02f);  // undisturbed

    // The delay counts game time: half a second under pause does not bring the switch, and 0.12 s
    // after the resume does.
    manager->ChangeBGM(nullptr);
    GameTools::GamePause("Tip");
    n->SetActive(false);
    n->SetActive(true);
    StepSeconds(0.5, 0.01);
    EXPECT_EQ(manager->bgmAudio->clip, nullptr);
    GameTools::GameResume("Tip");
    StepSeconds(0.12, 0.01);
    EXPECT_EQ(manager->bgmAudio->clip, tune);
}

}  // namespace
}  // namespace app
