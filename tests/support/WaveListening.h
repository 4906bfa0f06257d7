#pragma once
// Listening tests: OpenAL Soft's wave writer records everything the program plays into a WAV
// file, complete once the device closes; sox then measures it. The fixture's test programs
// must not have opened the audio device before (a folder of their own).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/runtime/Runtime.h"
#include "support/TestRuntime.h"

namespace app::test {

struct WaveLevel {
    double rms = -1;
    double frequency = -1;
};

/// sox's statistics of `length` seconds of a recording from `from`.
inline WaveLevel MeasureWave(const std::filesystem::path& wav, double from, double length) {
    const std::string cmd = "sox " + wav.string() + " -n trim " + std::to_string(from) + " " +
                            std::to_string(length) + " stat 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 256> buf{};
        while (fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
    }
    WaveLevel l;
    std::smatch m;
    if (std::regex_search(out, m, std::regex(R"(RMS\s+amplitude:\s+([0-9.]+))")))
        l.rms = std::stod(m[1]);
    if (std::regex_search(out, m, std::regex(R"(Rough\s+frequency:\s+([0-9]+))")))
        l.frequency = std::stod(m[1]);
    std::printf("sox %.2f+%.2f s: rms %.4f, %.0f Hz\n", from, length, l.rms, l.frequency);
    return l;
}

class WaveListenTest : public TestRuntime {
  protected:
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() /
              ("bix-listen-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "alsoft.conf")
            << "[general]\ndrivers=wave\nchannels=mono\n[wave]\nfile=" << (dir / "out.wav").string()
            << "\n";
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void SetUp() override {
        std::error_code ec;
        std::filesystem::remove(dir / "out.wav", ec);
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

    using Level = WaveLevel;
    /// sox's statistics of `length` seconds of the recording from `from`.
    static Level Measure(double from, double length) {
        return MeasureWave(dir / "out.wav", from, length);
    }

    static inline std::filesystem::path dir;
    std::chrono::steady_clock::time_point opened;
};

}  // namespace app::test
