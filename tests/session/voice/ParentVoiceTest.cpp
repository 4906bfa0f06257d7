// A parent's recording of a scene card: kept in the data folder, played instead of the made
// voice, removed again, each step behind the parents' gate. The storing and playing path is
// fed from a WAV file in place of a capture device; the capture itself runs through SDL's
// real capture on its "disk" driver (which records from a file), and on a driver that cannot
// start, which is how a machine without a capture device looks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/WaveFile.h"
#include "platform/core/Settings.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Translation.h"
#include "session/CardVoice.h"
#include "session/MainSceneFixture.h"
#include "session/ParentVoiceControls.h"
#include "sound/ParentVoice.h"
#include "sound/VoiceClips.h"
#include "support/ParentGateDriver.h"
#include "support/Tone.h"

namespace app {
namespace {
namespace fs = std::filesystem;

constexpr const char* kCard = "Canvas/GamePanel/SceneDesPanel/Card";

double Rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += (v / 32768.0) * (v / 32768.0);
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

class ParentVoiceTest : public test::MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        StartMainScene();
        gc_->curSceneIndex = 0;
        gc_->LoadCurScene();  // the card opens: scene 0 is not done
        Step(3);
        controls = At(kCard)->GetComponent<ParentVoiceControls>();
        voice = At("Canvas/GamePanel/SceneDesPanel")->GetComponent<CardVoice>();
        ASSERT_TRUE(controls && voice);
        text = controls->Text();
        ASSERT_FALSE(text.empty());
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILEIN");
        MainSceneFixture::TearDown();
    }
    std::string Speaking() const {
        return voice->Player() && voice->Player()->clip ? voice->Player()->clip->Path() : "";
    }
    bool Shown(const std::string& path) const { return At(path)->ActiveInHierarchy(); }
    // The samples of a WAV file written from a tone: what a microphone would have heard.
    std::vector<int16_t> FromWaveFile(float seconds) const {
        const fs::path wav = DataDir() / "reading.wav";
        const ClipRef tone = test::ToneClip(seconds, 330, 0.4f);
        std::ofstream(wav, std::ios::binary) << WaveBytes(tone->Samples(), 1, tone->SampleRate());
        const ClipRef read = AudioClip::LoadFresh(wav.string());
        return read ? read->Samples() : std::vector<int16_t>{};
    }
    void PressThroughGate(const std::string& button) {
        ASSERT_TRUE(pointer_.ClickButton(std::string(kCard) + "/" + button));
        Step(2);
        ASSERT_TRUE(ParentGate::Get().IsOpen()) << "the gate comes first";
        test::ParentGateDriver(pointer_).Pass();
        Step(2);
    }

    ParentVoiceControls* controls = nullptr;
    CardVoice* voice = nullptr;
    std::string text;
};

TEST_F(ParentVoiceTest, ARecordingIsKeptPlayedInsteadOfTheMadeVoiceAndRemovedBehindTheGate) {
    const std::string made = VoiceClipPath(text, VoiceLanguage()).generic_string();
    EXPECT_EQ(Speaking(), made);
    EXPECT_TRUE(Shown(std::string(kCard) + "/Record"));
    EXPECT_FALSE(Shown(std::string(kCard) + "/Unrecord"));

    EXPECT_FALSE(controls->Keep(FromWaveFile(0.2f), 44100));  // a slip of the finger
    EXPECT_TRUE(TipShown(Translation::Of(ParentVoiceControls::kTooShort)));
    EXPECT_FALSE(HasParentVoice(text));

    const std::vector<int16_t> reading = FromWaveFile(1.5f);
    ASSERT_TRUE(controls->Keep(reading, 44100));
    ASSERT_TRUE(fs::is_regular_file(ParentVoicePath(text)));
    EXPECT_EQ(ParentVoicePath(text).parent_path(), DataDir() / "voice");
    EXPECT_EQ(Speaking(), ParentVoicePath(text).string());  // read back at once
    EXPECT_EQ(voice->Player()->clip->Samples(), reading);
    EXPECT_TRUE(Shown(std::string(kCard) + "/Unrecord"));

    // The card opened again speaks with the parent's voice.
    At("Canvas/GamePanel/SceneDesPanel")->SetActive(false);
    Step(2);
    EXPECT_EQ(Speaking(), "");
    At("Canvas/GamePanel/SceneDesPanel")->SetActive(true);
    Step(2);
    EXPECT_EQ(Speaking(), ParentVoicePath(text).string());

    // Removing asks the gate: refused, the recording stays.
    ASSERT_TRUE(pointer_.ClickButton(std::string(kCard) + "/Unrecord"));
    Step(2);
    ASSERT_TRUE(ParentGate::Get().IsOpen());
    ParentGate::Get().Cancel();
    Step(2);
    EXPECT_TRUE(HasParentVoice(text));
    PressThroughGate("Unrecord");
    EXPECT_FALSE(HasParentVoice(text));
    EXPECT_FALSE(Shown(std::string(kCard) + "/Unrecord"));
    EXPECT_EQ(Speaking(), made);
}

TEST_F(ParentVoiceTest, HeldTheHoldButtonRecordsThroughSdlCapture) {
    // SDL's disk driver captures from a raw file of the device's format: mono 16-bit.
    const fs::path raw = DataDir() / "microphone.raw";
    const ClipRef tone = test::ToneClip(3, 300, 0.4f);
    std::vector<int16_t> at22k;
    for (size_t i = 0; i < tone->Samples().size(); i += 2) at22k.push_back(tone->Samples()[i]);
    std::ofstream(raw, std::ios::binary)
        .write(reinterpret_cast<const char*>(at22k.data()),
               static_cast<std::streamsize>(at22k.size() * 2));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", raw.c_str(), 1);

    PressThroughGate("Record");
    ASSERT_TRUE(controls->Offering());
    EXPECT_TRUE(Shown(std::string(kCard) + "/Hold"));
    EXPECT_FALSE(Shown(std::string(kCard) + "/Record"));  // the hold button stands alone
    Vec2 at;
    ASSERT_TRUE(test::PointerDriver::NodeScreenCenter(std::string(kCard) + "/Hold/Button", at));
    pointer_.Press(at);
    EXPECT_TRUE(controls->Recording());
    for (int i = 0; i < 75; ++i) {  // about 1.2 s of real time, as the device delivers it
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        Runtime::Get().Frame(1.0 / 60);
    }
    pointer_.Release();
    Step(2);
    EXPECT_FALSE(controls->Recording());
    EXPECT_FALSE(controls->Offering());
    ASSERT_TRUE(HasParentVoice(text));
    const ClipRef kept = ParentVoiceClip(text);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->SampleRate(), SoundCapture::kSampleRate);
    EXPECT_GT(kept->Length(), 0.6f);
    EXPECT_GT(Rms(kept->Samples()), 0.15);  // the tone, not silence
    EXPECT_TRUE(TipShown(Translation::Of(ParentVoiceControls::kKept)));
    EXPECT_TRUE(Shown(std::string(kCard) + "/Record"));
    EXPECT_TRUE(Shown(std::string(kCard) + "/Unrecord"));
}

TEST_F(ParentVoiceTest, WithoutACaptureDeviceTheGateLeadsToAKindNoteAndNothingElse) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    PressThroughGate("Record");
    EXPECT_FALSE(controls->Offering());
    EXPECT_FALSE(Shown(std::string(kCard) + "/Hold"));
    EXPECT_TRUE(TipShown(Translation::Of(ParentVoiceControls::kNoMicrophone)));
    EXPECT_FALSE(HasParentVoice(text));
    EXPECT_FALSE(fs::exists(DataDir() / "voice"));
}

}  // namespace
}  // namespace app
