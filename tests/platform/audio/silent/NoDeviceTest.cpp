#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayer.h"
#include "support/TestRuntime.h"
#include "support/Tone.h"

namespace app {
namespace {

// A machine without a sound device: OpenAL Soft is given a driver that does not exist.
class NoDeviceTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        TestRuntime::SetUp();
    }
};

TEST_F(NoDeviceTest, TheGameRunsSilentlyWithOneInfoLine) {
    EXPECT_FALSE(AudioDevice::Available());
    int lines = 0;
    for (const auto& l : Log::InfoLines())
        lines += l.find("Audio: no sound device, playing silently") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Log::ErrorLines().empty());

    // Players keep their timeline, so the music cycle and pool returns still work.
    auto* p = EmptyScene().CreateNode("Speaker")->AddComponent<AudioPlayer>();
    p->SetClip(test::ToneClip(0.5f));
    p->Play();
    StepSeconds(0.3, 0.01);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_NEAR(p->Time(), 0.3f, 0.02f);
    StepSeconds(0.3, 0.01);
    EXPECT_FALSE(p->IsPlaying());
}

}  // namespace
}  // namespace app
