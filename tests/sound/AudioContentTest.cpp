/*
 * Loads the game's music and effects through the catalogue and measures the decoded samples, so a
 * badly mastered sound fails here. Music is judged on length, peak, matched loudness and its two
 * ends; effects on length and a peak range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

// The committed sound files as the game gets them.
class AudioContentTest : public test::TestRuntime {};

// Gives the level in dB relative to full scale over samples [from, to). The 1e-9 floor keeps the
// logarithm finite: silence or an empty range gives -180. `to` must not be below `from`, since the
// subtraction is unsigned.
double RmsDb(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    const double rms = std::sqrt(sum / std::max<size_t>(1, to - from)) / 32768.0;
    return 20 * std::log10(std::max(rms, 1e-9));
}

TEST_F(AudioContentTest, MusicIsLongMatchedUnclippedAndEndsClean) {
    auto music = GameTools::LoadCatalogueAssets<AudioClip>("music", nullptr);
    ASSERT_GE(music.size(), 3u);
    // Levels lie between -180 and 0 dB, so these starting values give way to the first measured
    // track.
    double lo = 0, hi = -200;
    for (const ClipRef& m : music) {
        const auto& s = m->Samples();
        EXPECT_GE(m->Length(), 30.0f) << m->Name();
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32000) << m->Name();
        const double level = RmsDb(s, 0, s.size());
        lo = std::min(lo, level);
        hi = std::max(hi, level);
        // The music starts again after a pause: no click at its first sample, silence at its end.
        EXPECT_LT(std::abs(int(s.front())), 300) << m->Name();
        // A tenth of a second across the channels: 44100 Hz stereo gives 4410 * 2 = 8820 samples.
        const size_t tail = m->SampleRate() / 10 * m->Channels();
        EXPECT_LT(RmsDb(s, s.size() - tail, s.size()), -50) << m->Name();
        // It starts on its first note, not on silence.
        EXPECT_GT(RmsDb(s, 0, m->SampleRate() / 5 * m->Channels()), -40) << m->Name();
    }
    EXPECT_LE(hi - lo, 3.0);
}

TEST_F(AudioContentTest, EveryCatalogueEffectLoadsAndIsShort) {
    auto effects = GameTools::LoadCatalogueAssets<AudioClip>("effects", nullptr);
    EXPECT_GE(effects.size(), 8u);
    for (const ClipRef& e : effects) {
        EXPECT_GT(e->Length(), 0.05f) << e->Name();
        EXPECT_LT(e->Length(), 3.0f) << e->Name();
        int peak = 0;
        for (int16_t v : e->Samples()) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32000) << e->Name();
        EXPECT_GT(peak, 3000) << e->Name();
    }
    // An error logged during loading fails the test even if enough clips arrived.
    EXPECT_TRUE(Log::ErrorLines().empty());
}

}  // namespace
}  // namespace app
