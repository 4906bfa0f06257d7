#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/storage/Preferences.h"
#include "sound/SoundManager.h"
#include "support/TestRuntime.h"
#include "support/Tone.h"

namespace bix {
namespace {
namespace fs = std::filesystem;

// OpenAL Soft's wave writer records everything the program plays into a WAV file, complete
// once the device closes; sox then measures it.
class ListenTest : public test::TestRuntime {
  protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("bix-listen-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        std::ofstream(dir / "alsoft.conf")
            << "[general]\ndrivers=wave\nchannels=mono\n[wave]\nfile=" << (dir / "out.wav").string()
            << "\n";
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void SetUp() override {
        std::error_code ec;
        fs::remove(dir / "out.wav", ec);
        TestRuntime::SetUp();
        ASSERT_TRUE(AudioDevice::Available());
        opened = std::chrono::steady_clock::now();
    }

    /// Seconds since the device opened: where the recording is now.
    double Recorded() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    }

    /// Runs frames in step with the wall clock, as the game does.
    void RunRealTime(double seconds) {
        using clock = std::chrono::steady_clock;
        const auto start = clock::now();
        auto last = start;
        while (std::chrono::duration<double>(clock::now() - start).count() < seconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = clock::now();
            Runtime::Get().Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
    }

    struct Level {
        double rms = -1;
        double frequency = -1;
    };
    /// sox's statistics of `length` seconds of the recording from `from`.
    static Level Measure(double from, double length) {
        const std::string cmd = "sox " + (dir / "out.wav").string() + " -n trim " +
                                std::to_string(from) + " " + std::to_string(length) + " stat 2>&1";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            std::array<char, 256> buf{};
            while (fgets(buf.data(), buf.size(), p)) out += buf.data();
            pclose(p);
        }
        Level l;
        std::smatch m;
        if (std::regex_search(out, m, std::regex(R"(RMS\s+amplitude:\s+([0-9.]+))")))
            l.rms = std::stod(m[1]);
        if (std::regex_search(out, m, std::regex(R"(Rough\s+frequency:\s+([0-9]+))")))
            l.frequency = std::stod(m[1]);
        std::printf("sox %.2f+%.2f s: rms %.4f, %.0f Hz\n", from, length, l.rms, l.frequency);
        return l;
    }

    static inline fs::path dir;
    std::chrono::steady_clock::time_point opened;
};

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
}  // namespace bix
