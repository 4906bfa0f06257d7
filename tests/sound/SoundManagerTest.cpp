/*
 * Drives the sound manager with generated tones and a stepped clock, covering the stored audio
 * setting, the music cycle, pooled effects, loops and the button click. An effect borrows a pool
 * node, or gets a clone once the limit is reached, and gives it up shortly after its clip ends.
 * Music is run by a scheduled watch that starts the tune after a second, waits for its end and
 * starts it again after an interval. The watch follows real time and goes on under a game pause,
 * while the return of used nodes follows game time. Many expected times and counts below come from
 * these rules.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/time/Clock.h"
#include "platform/time/Deadlines.h"
#include "sound/SoundFixture.h"
#include "tools/GameTools.h"
#include "tools/pools/PoolObjectControl.h"

namespace app {
namespace {

class SoundManagerTest : public test::SoundFixture {};

TEST_F(SoundManagerTest, CreationMakesThePoolTheClickAndTheMusicPlayers) {
    MakeManager();
    EXPECT_EQ(SoundManager::Instance, manager);
    ASSERT_NE(SoundPool(), nullptr);
    // The click and music players hold two pool nodes for as long as the manager lives, so the
    // later counts start from 2.
    EXPECT_EQ(SoundPool()->CountInUse(), 2);
    EXPECT_EQ(manager->buttonAudio->node().Name(), "ButtonAudio");
    EXPECT_EQ(manager->bgmAudio->node().Name(), "Bgm");
    EXPECT_EQ(manager->buttonAudio->clip, manager->buttonSound);
    EXPECT_EQ(manager->bgmAudio->clip, nullptr);
    EXPECT_EQ(manager->bgmAudio->node().Parent(), manager->GetNode());
}

TEST_F(SoundManagerTest, FirstLaunchHasAudioOn) {
    MakeManager([](SoundManager& m) { m.bgmVolumeMultiply = 0.6f; });
    Step();
    EXPECT_TRUE(manager->IsAudioEnabled());
    EXPECT_TRUE(enabledIcon->Enabled());
    EXPECT_FALSE(disabledIcon->Enabled());
    EXPECT_FLOAT_EQ(manager->bgmAudio->volume, 0.6f);
    EXPECT_FALSE(manager->bgmAudio->mute);
    // Reading the default must not write it: the entry stays absent after a first launch.
    EXPECT_FALSE(Preferences::HasKey("Audio"));
}

TEST_F(SoundManagerTest, AStoredEntryOtherThanOneReadsAsOff) {
    for (int stored : {0, 2, 1}) {
        Preferences::SetInt("Audio", stored);
        MakeManager();
        Step();
        const bool on = stored == 1;
        EXPECT_EQ(manager->IsAudioEnabled(), on) << stored;
        EXPECT_EQ(manager->bgmAudio->mute, !on) << stored;
        EXPECT_EQ(manager->bgmAudio->volume, on ? 1.0f : 0.0f) << stored;
        EXPECT_EQ(enabledIcon->Enabled(), on) << stored;
        EXPECT_EQ(disabledIcon->Enabled(), !on) << stored;
        // The old manager has to be gone before the next round makes its own; the step lets the
        // destruction take effect.
        Destroy(manager->GetNode());
        Step();
    }
}

TEST_F(SoundManagerTest, MusicPlaysOnceAndRestartsAfterTheInterval) {
    const double dt = 0.005;
    MakeManager([](SoundManager& m) { m.bgm = test::ToneClip(3.0f, 220, 0.5f, "tune"); });
    const double t0 = Clock::Main().RealTime();
    double started = -1, ended = -1, restarted = -1;
    // The start is detected by Time() and not IsPlaying(), which is already true while the player
    // waits for its start. The 10 s cap ends the loop if the music never restarts; the -1 left
    // behind then fails the checks.
    while (Clock::Main().RealTime() - t0 < 10 && restarted < 0) {
        Step(1, dt);
        AudioPlayer* a = manager->bgmAudio.Get();
        const double t = Clock::Main().RealTime() - t0;
        if (started < 0 && a->Time() > 0) started = t;
        if (started >= 0 && ended < 0 && !a->IsPlaying()) ended = t;
        if (ended >= 0 && restarted < 0 && a->Time() > 0) restarted = t;
    }
    // The tune starts at 1 s and its 3 s end at 4 s. The default interval of 5 s puts the restart
    // at 9 s, with a tenth of a second and one frame of slack.
    EXPECT_NEAR(started, 1.0, dt + 1e-6);
    EXPECT_NEAR(ended, 4.0, dt + 1e-6);
    EXPECT_GE(restarted, 9.0);
    EXPECT_LE(restarted, 9.1 + dt);
}

// The watch wakes the loop when the tune is due to end, not every few frames while it plays.
TEST_F(SoundManagerTest, TheMusicWatchWaitsForTheEndOfTheTune) {
    MakeManager([](SoundManager& m) { m.bgm = test::ToneClip(3.0f, 220, 0.5f, "tune"); });
    const double t0 = Clock::Main().RealTime();
    StepSeconds(1.5, 0.01);  // started at 1 s, ends at 4 s
    ASSERT_GT(manager->bgmAudio->Time(), 0);
    // The collected deadline is an absolute real time, so t0 is taken off before comparing: 1 s of
    // delay plus 3 s of tune gives 4.
    Deadlines waits;
    TaskScheduler::Main().AddWaits(waits);
    EXPECT_NEAR(waits.realTime - t0, 4.0, 0.02);
}

TEST_F(SoundManagerTest, TheMusicWatchRunsWhileTheGameIsPaused) {
    MakeManager([](SoundManager& m) {
        m.bgm = test::ToneClip(0.5f, 220, 0.5f, "tune");
        m.bgmInterval = 1;
    });
    GameTools::GamePause("Tip");
    StepSeconds(1.6, 0.01);  // started at 1 s, ended at 1.5 s
    // A player waiting for its start reads as playing at time 0, so both conditions are needed to
    // tell that the tune is sounding.
    EXPECT_FALSE(manager->bgmAudio->IsPlaying() && manager->bgmAudio->Time() > 0);
    // The restart is due about 1 s after the end, near 2.5 s; this step reaches 2.7 s.
    StepSeconds(1.1, 0.01);
    EXPECT_GT(manager->bgmAudio->Time(), 0);
    GameTools::GameResume("Tip");
}

TEST_F(SoundManagerTest, ChangeBgmKeepsTheSameClipAndReplacesTheWatchForANewOne) {
    ClipRef first = test::ToneClip(3.0f, 220, 0.5f, "first");
    ClipRef second = test::ToneClip(3.0f, 330, 0.5f, "second");
    MakeManager([&](SoundManager& m) { m.bgm = first; });
    StepSeconds(1.5, 0.01);
    const float pos = manager->bgmAudio->Time();
    ASSERT_GT(pos, 0.4f);
    const size_t tasks = TaskScheduler::Main().Count();

    // Asking for the clip that is already set must not rewind it: the position moves on by just
    // the one 0.01 s frame.
    manager->ChangeBGM(first);
    Step(1, 0.01);
    EXPECT_NEAR(manager->bgmAudio->Time(), pos + 0.01f, 0.001f);

    manager->ChangeBGM(second);
    EXPECT_EQ(manager->bgmAudio->clip, second);
    EXPECT_TRUE(manager->bgmAudio->IsPlaying());  // waiting for its start
    EXPECT_EQ(manager->bgmAudio->Time(), 0);
    // An unchanged task count shows that the old watch was replaced. A leftover watch would go on
    // acting on the same player.
    EXPECT_EQ(TaskScheduler::Main().Count(), tasks);
    // The new tune gets the same 1 s delay: still at 0 after 0.95 s, moving after 1.05 s.
    StepSeconds(0.95, 0.01);
    EXPECT_EQ(manager->bgmAudio->Time(), 0);
    StepSeconds(0.1, 0.01);
    EXPECT_GT(manager->bgmAudio->Time(), 0);
}

TEST_F(SoundManagerTest, OneShotsPastTheLimitGetClonesThatAreDestroyedAfterTheirClip) {
    MakeManager();
    ClipRef pop = test::ToneClip(0.3f, 700, 0.5f, "pop");
    // Handles show whether a node still exists: a destroyed clone reads as empty, while a returned
    // pool node stays valid but inactive.
    std::vector<Handle<Node>> pooled, cloned;
    for (int i = 0; i < 25; ++i) {
        AudioPlayer* p = manager->SetAndPlaySound(pop, Vec3(5, 5, 0), 0, 0, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->node().Name(), "pop");
        EXPECT_TRUE(p->IsPlaying());
        (SoundPool()->IsSpawned(p->GetNode()) ? pooled : cloned).emplace_back(p->GetNode());
    }
    // Two nodes are already in use, so 19 pooled effects bring the pool to 21, and the remaining
    // 25 - 19 = 6 sounds are clones.
    EXPECT_EQ(pooled.size(), 19u);
    EXPECT_EQ(cloned.size(), 6u);
    EXPECT_EQ(SoundPool()->CountInUse(), 21);
    Step();
    // Clones are not returned to the pool, so after a step they no longer carry the component for
    // pool objects.
    for (auto& c : cloned) EXPECT_EQ(c->GetComponent<PoolObjectControl>(), nullptr);

    // Nodes are kept for about a tenth of a second beyond the clip: the 0.3 s pop still holds them
    // after 0.35 s and has let go by 0.45 s.
    StepSeconds(0.35);
    EXPECT_EQ(SoundPool()->CountInUse(), 21);
    StepSeconds(0.1);
    EXPECT_EQ(SoundPool()->CountInUse(), 2);
    for (auto& c : cloned) EXPECT_FALSE(c);
    for (auto& p : pooled) EXPECT_FALSE(p->ActiveSelf());
}

TEST_F(SoundManagerTest, UsedNodesStayOutWhileTheGameIsPaused) {
    MakeManager();
    manager->SetAndPlaySound(test::ToneClip(0.2f), Vec3(), 0, 0, 0);
    GameTools::GamePause("Capture");
    StepSeconds(1);
    // A second is far longer than the 0.2 s clip, yet the effect's node stays out beside the two
    // permanent ones, because its return waits on game time.
    EXPECT_EQ(SoundPool()->CountInUse(), 3);
    GameTools::GameResume("Capture");
    StepSeconds(0.4);
    EXPECT_EQ(SoundPool()->CountInUse(), 2);
}

TEST_F(SoundManagerTest, PitchStaysWithinTheOffset) {
    MakeManager();
    ClipRef clip = test::ToneClip(0.05f);
    for (float offset : {0.0f, 0.1f, 0.3f}) {
        float lo = 9, hi = 0;
        for (int i = 0; i < 200; ++i) {
            // The limits are 1 - offset and 1 + offset, so 0.3 allows 0.7 to 1.3. The tolerance of
            // offset / 5 is a tenth of that span, which 200 evenly spread draws practically always
            // hit at both ends.
            const float pitch = manager->SetAndPlaySound(clip, Vec3(), offset, 0, 0)->pitch;
            lo = std::min(lo, pitch);
            hi = std::max(hi, pitch);
            StepSeconds(0.2);  // let the nodes go back
        }
        EXPECT_GE(lo, 1 - offset - 1e-6f) << offset;
        EXPECT_LE(hi, 1 + offset + 1e-6f) << offset;
        EXPECT_NEAR(lo, 1 - offset, offset / 5 + 1e-6f) << offset;  // both ends are reached
        EXPECT_NEAR(hi, 1 + offset, offset / 5 + 1e-6f) << offset;
    }
}

TEST_F(SoundManagerTest, VolumeOffsetAndSpatialBlendScaleTheEffect) {
    MakeManager([](SoundManager& m) {
        m.effectVolumeMultiply = 0.8f;
        m.spatialBlendMultiply = 0.5f;
    });
    ClipRef clip = test::ToneClip(0.2f);
    // The last argument shifts the volume from 1 before the multiplier applies: (1 - 1) * 0.8 = 0
    // here, and (1 + 0) * 0.8 = 0.8 below. The one before it is the spatial blend, 1 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(manager->SetAndPlaySound(clip, Vec3(), 0, 1, -1)->volume, 0);
    AudioPlayer* full = manager->SetAndPlaySound(clip, Vec3(), 0, 1, 0);
    EXPECT_FLOAT_EQ(full->volume, 0.8f);
    EXPECT_FLOAT_EQ(full->spatialBlend, 0.5f);
    EXPECT_EQ(full->node().Position(), Vec3());  // the position asked for is not applied
    // Without a clip there is no player, so callers must be ready for null.
    EXPECT_EQ(manager->SetAndPlaySound(nullptr, Vec3(), 0, 0, 0), nullptr);
}

TEST_F(SoundManagerTest, ChangeEffectVolumeReachesPlayingEffectsLoopsAndLaterSounds) {
    MakeManager();
    Step();
    ClipRef clip = test::ToneClip(1.0f);
    AudioPlayer* playing = manager->SetAndPlaySound(clip, Vec3(), 0, 0, -0.5f);
    AudioPlayer* loop = manager->SetAndPlayLoopSound(clip, Vec3(), 0, 0, 0);
    // The manager does not list a loop by itself, and the volume change finds loops through this
    // list. Pausing the loop shows that a silent one is reached too.
    manager->loopAudios.emplace_back(loop);
    loop->Pause();
    manager->ChangeEffectVolume(0.5f);
    // The effect began at 1 - 0.5 = 0.5; had the offset been kept, the new multiplier would give
    // 0.25, as it does for the later sound.
    EXPECT_FLOAT_EQ(playing->volume, 0.5f);  // its own offset is lost
    EXPECT_FLOAT_EQ(loop->volume, 0.5f);
    EXPECT_FLOAT_EQ(manager->bgmAudio->volume, 1);
    EXPECT_FLOAT_EQ(manager->SetAndPlaySound(clip, Vec3(), 0, 0, -0.5f)->volume, 0.25f);
    manager->PlayButtonSound();
    EXPECT_FLOAT_EQ(manager->buttonAudio->volume, 0.5f);
    EXPECT_TRUE(manager->buttonAudio->IsPlaying());
}

TEST_F(SoundManagerTest, LoopSoundsGetNodesOfTheirOwn) {
    MakeManager();
    AudioPlayer* loop =
        manager->SetAndPlayLoopSound(test::ToneClip(0.2f, 440, 0.5f, "hum"), Vec3(), 0, 0, 0);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(loop->node().Name(), "hum");
    EXPECT_FALSE(SoundPool()->IsSpawned(loop->GetNode()));
    EXPECT_TRUE(manager->loopAudios.empty());  // the caller lists it
    // Five times the clip's length, by which time a one-shot would have ended and given up its
    // node.
    StepSeconds(1);
    EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(SoundManagerTest, AClickWhileStillSoundingStartsAgain) {
    MakeManager();
    manager->PlayButtonSound();
    // Halfway through the 0.1 s click, so the second press meets a player that is still running
    // and must rewind it to 0.
    StepSeconds(0.05, 0.01);
    EXPECT_GT(manager->buttonAudio->Time(), 0.04f);
    manager->PlayButtonSound();
    EXPECT_EQ(manager->buttonAudio->Time(), 0);
    EXPECT_TRUE(manager->buttonAudio->IsPlaying());
}

}  // namespace
}  // namespace app
