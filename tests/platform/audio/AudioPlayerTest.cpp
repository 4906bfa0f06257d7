/*
 * Drives AudioPlayer through short generated tones and checks its timeline, its hold on clips and
 * when the audio device rests. Each test makes a player in an empty scene, starts it, moves the
 * runtime's time on in steps of 0.01 s and compares Time() and IsPlaying() with the expected
 * position. Positions are compared within 0.02 s, which leaves room for a step or two. The test
 * that reads an OpenAL source directly sleeps as well, since mixing follows the real clock and not
 * the stepped one.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/data/SceneFile.h"
#include "support/TestRuntime.h"
#include "support/Tone.h"

namespace app {
namespace {

class AudioPlayerTest : public test::TestRuntime {
  protected:
    // Gives the player its clip but does not start it; each test chooses how it starts.
    AudioPlayer* MakePlayer(float clipSeconds) {
        auto* p = EmptyScene().CreateNode("Speaker")->AddComponent<AudioPlayer>();
        p->SetClip(test::ToneClip(clipSeconds));
        return p;
    }
};

TEST_F(AudioPlayerTest, TheNullDriverIsARealDevice) {
    EXPECT_TRUE(AudioDevice::Available());
}

TEST_F(AudioPlayerTest, PlaysToTheEndOfTheClipAtItsPitch) {
    struct Case {
        float pitch;
        float clip;
        float endsAfter;
    };
    // Time() is a position in the clip, not time elapsed. At pitch 2 a clip of 1 s lasts 0.5 s:
    // after 0.25 s the position is 0.5, after 0.47 s it still plays, and after 0.52 s it has ended
    // and Time() is back at 0.
    for (const Case c : {Case{1, 1.0f, 1.0f}, Case{2, 1.0f, 0.5f}, Case{0.5f, 0.5f, 1.0f}}) {
        AudioPlayer* p = MakePlayer(c.clip);
        p->SetPitch(c.pitch);
        p->Play();
        EXPECT_TRUE(p->IsPlaying());
        StepSeconds(c.endsAfter / 2, 0.01);
        EXPECT_NEAR(p->Time(), c.clip / 2, 0.02f) << c.pitch;
        StepSeconds(c.endsAfter / 2 - 0.03, 0.01);
        EXPECT_TRUE(p->IsPlaying()) << c.pitch;
        StepSeconds(0.05, 0.01);
        EXPECT_FALSE(p->IsPlaying()) << c.pitch;
        EXPECT_EQ(p->Time(), 0) << c.pitch;
    }
}

TEST_F(AudioPlayerTest, ADelayedStartCountsAsPlayingWhileItWaits) {
    AudioPlayer* p = MakePlayer(0.5f);
    // The sound is due at 1 s. At 0.5 s it waits at position 0, at 1.2 s it is 0.2 s in, and at
    // 1.6 s it is past its end at 1.5 s.
    p->PlayDelayed(1);
    StepSeconds(0.5, 0.01);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->Time(), 0);
    StepSeconds(0.7, 0.01);
    EXPECT_NEAR(p->Time(), 0.2f, 0.02f);
    StepSeconds(0.4, 0.01);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AudioPlayerTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    AudioPlayer* p = MakePlayer(1.0f);
    p->Play();
    StepSeconds(0.3, 0.01);
    p->Pause();
    const float held = p->Time();
    EXPECT_NEAR(held, 0.3f, 0.02f);
    EXPECT_FALSE(p->IsPlaying());
    // The wait is longer than the whole clip, so a position that still ran on would show.
    StepSeconds(2, 0.01);
    EXPECT_EQ(p->Time(), held);
    p->Resume();
    StepSeconds(0.2, 0.01);
    EXPECT_NEAR(p->Time(), held + 0.2f, 0.02f);
    p->Stop();
    EXPECT_EQ(p->Time(), 0);
    EXPECT_FALSE(p->IsPlaying());
    p->Resume();  // only a paused player resumes
    EXPECT_FALSE(p->IsPlaying());
}

// With nothing to hear the device rests; whatever starts a sound wakes it first.
TEST_F(AudioPlayerTest, ARestingDeviceWakesForEveryWayOfStartingASound) {
    AudioPlayer* p = MakePlayer(0.3f);
    // Steps past the second of silence after which the device rests. A failed ASSERT here leaves
    // only this lambda, not the test.
    const auto rest = [this] {
        StepSeconds(1.2, 0.01);
        ASSERT_TRUE(AudioDevice::Resting()) << "a second after the last sound";
    };
    const struct {
        const char* way;
        std::function<void()> start;
    } ways[] = {
        {"Play", [p] { p->Play(); }},
        {"a delayed start coming due",
         [&] {
             // After 0.2 s the start is still ahead; after 0.35 s it is 0.05 s past, well inside
             // the 0.3 s clip, so the check below finds it playing.
             p->PlayDelayed(0.3f);
             StepSeconds(0.2, 0.01);
             EXPECT_TRUE(AudioDevice::Resting()) << "waiting is silent";
             StepSeconds(0.15, 0.01);
         }},
        {"Resume",
         [&] {
             p->Play();
             StepSeconds(0.1, 0.01);
             p->Pause();
             // The device must fall asleep during the pause, or Resume() would have nothing to
             // wake.
             rest();
             p->Resume();
         }},
    };
    for (const auto& w : ways) {
        rest();
        w.start();
        // No step lies between the start and this check, so Play() and Resume() must wake the
        // device themselves rather than leave it to the next frame.
        EXPECT_FALSE(AudioDevice::Resting()) << w.way;
        EXPECT_TRUE(p->IsPlaying()) << w.way;
        p->Stop();
    }
    p->SetClip(test::ToneClip(0.5f));
    p->SetLoop(true);
    p->Play();
    StepSeconds(3, 0.01);
    EXPECT_FALSE(AudioDevice::Resting()) << "a loop keeps it mixing";

    // Muted music plays on in silence: the device rests, and wakes when it is heard again.
    p->SetMute(true);
    rest();
    EXPECT_TRUE(p->IsPlaying());
    p->SetMute(false);
    // Unmuting is given one step to take effect, unlike Play() and Resume() above.
    Step();
    EXPECT_FALSE(AudioDevice::Resting());
}

// The null driver mixes in real time: a looping source of the test's own advances only while
// the device is awake.
TEST_F(AudioPlayerTest, ARestingDeviceMixesNothingUntilASoundWakesIt) {
    AudioPlayer* p = MakePlayer(0.5f);
    ALuint probe = 0;
    alGenSources(1, &probe);
    // The probe borrows the clip's buffer but belongs to no player, so the device rests although
    // the probe is playing.
    alSourcei(probe, AL_BUFFER, static_cast<ALint>(p->clip->Buffer()));
    alSourcei(probe, AL_LOOPING, AL_TRUE);
    alSourcePlay(probe);
    const auto offsetAfter = [probe](int ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ALint samples = 0;
        alGetSourcei(probe, AL_SAMPLE_OFFSET, &samples);
        return samples;
    };
    StepSeconds(1.2, 0.01);
    ASSERT_TRUE(AudioDevice::Resting());
    const ALint rested = offsetAfter(100);
    EXPECT_EQ(offsetAfter(300), rested) << "nothing is mixed while resting";
    p->Play();
    const ALint woken = offsetAfter(300);
    EXPECT_GT(woken, rested + 2000) << "a tenth of a second's samples or more";
    // OpenAL refuses to delete a buffer that a source still uses, so the probe goes before the
    // clip does.
    alDeleteSources(1, &probe);
}

TEST_F(AudioPlayerTest, ALoopWrapsAndNeverEnds) {
    AudioPlayer* p = MakePlayer(0.4f);
    p->SetLoop(true);
    p->Play();
    // Two whole rounds of 0.4 s leave 0.2 s. With the loop off, the remaining 0.2 s run out within
    // the next 0.25 s.
    StepSeconds(1.0, 0.01);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_NEAR(p->Time(), 0.2f, 0.02f);
    p->SetLoop(false);
    StepSeconds(0.25, 0.01);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AudioPlayerTest, AClipLeftBehindFreesItsBuffer) {
    AudioPlayer* p = MakePlayer(0.5f);
    // A second owner keeps the clip alive through SetClip(), so the reset below drops the last
    // reference at a known point. The buffer is freed only if the player's source has let go of it
    // by then.
    ClipRef first = p->clip;
    p->Play();
    const unsigned buffer = first->Buffer();
    ASSERT_NE(buffer, 0u);
    p->SetClip(test::ToneClip(0.5f));  // not played yet: nothing else takes the old buffer's place
    first.reset();
    EXPECT_FALSE(alIsBuffer(buffer));
}

TEST_F(AudioPlayerTest, HidingTheNodeStopsThePlayer) {
    AudioPlayer* p = MakePlayer(1.0f);
    p->Play();
    p->node().SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(AudioPlayerTest, ValuesAreClampedAndFieldsComeFromFiles) {
    AudioPlayer* p = MakePlayer(1.0f);
    p->SetVolume(3);
    EXPECT_EQ(p->volume, 1);
    p->SetVolume(-1);
    EXPECT_EQ(p->volume, 0);
    p->SetSpatialBlend(2);
    EXPECT_EQ(p->spatialBlend, 1);

    Node* clone = Instantiate(&p->node(), nullptr);
    auto* copy = clone->GetComponent<AudioPlayer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->spatialBlend, 1);
    EXPECT_FALSE(copy->IsPlaying());
}

TEST_F(AudioPlayerTest, ClipsLoadFromTheAssetsFolderOnceAndAreShared) {
    ClipRef a = AudioClip::Load("audio/click.ogg");
    ASSERT_TRUE(a);
    // Compares the references, not the contents: while `a` is held, a second load gives the same
    // clip.
    EXPECT_EQ(a, AudioClip::Load("audio/click.ogg"));
    EXPECT_EQ(a->Name(), "click");
    EXPECT_GT(a->Length(), 0.02f);
    EXPECT_EQ(AudioClip::Load("audio/none.ogg"), nullptr);
    EXPECT_TRUE(Log::Contains("Audio: cannot read audio/none.ogg"));
}

}  // namespace
}  // namespace app
