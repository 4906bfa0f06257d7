#include <gtest/gtest.h>

#include "platform/audio/AudioPlayer.h"
#include "platform/storage/Preferences.h"
#include "sound/SoundManager.h"
#include "support/Tone.h"
#include "support/WaveListening.h"

namespace app {
namespace {

class ListenTest : public test::WaveListenTest {};

TEST_F(ListenTest, AClipIsHeardAtTheRequestedPitch) {
    auto* p = EmptyScene().CreateNode("Speaker")->AddComponent<AudioPlayer>();
    p->SetClip(test::ToneClip(1.0f, 440));
    p->SetPitch(1.5f);
    const double start = Recorded();
    p->Play();
    RunRealTime(1.0);
    Runtime::Get().Shutdown();  // closes the device: the recording is complete

    const Level tone = Measure(start + 0.1, 0.4);
    EXPECT_GT(tone.rms, 0.1);
    EXPECT_NEAR(tone.frequency, 660, 25);
    const Level after = Measure(start + 0.8, 0.08);  // a 1 s clip at pitch 1.5 is over after 0.67 s
    EXPECT_GE(after.rms, 0);  // measured at all: the recording reaches that far
    EXPECT_LT(after.rms, 0.001);
}

TEST_F(ListenTest, AnEffectIsHeardWhileMutedMusicIsNot) {
    Preferences::SetInt("Audio", 0);  // the toggle was left off
    Node* node = EmptyScene().CreateNode("SoundManager");
    auto* manager = node->AddComponent<SoundManager>();
    manager->bgm = test::ToneClip(3.0f, 330, 0.5f, "music");
    RunRealTime(2.5);  // the music starts after 1 s and plays on, muted
    ASSERT_TRUE(manager->bgmAudio->IsPlaying());
    const double effectAt = Recorded();
    manager->SetAndPlaySound(test::ToneClip(0.5f, 880, 0.5f, "effect"), Vec3(), 0, 0, 0);
    RunRealTime(0.6);
    Runtime::Get().Shutdown();

    const Level muted = Measure(1.1, effectAt - 1.2);
    EXPECT_GE(muted.rms, 0);
    EXPECT_LT(muted.rms, 0.001);
    const Level effect = Measure(effectAt + 0.1, 0.3);
    EXPECT_GT(effect.rms, 0.1);
    EXPECT_NEAR(effect.frequency, 880, 30);
}

}  // namespace
}  // namespace app
