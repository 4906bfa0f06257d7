/*
 * Exercises loading through the asset catalogue: by address, by label, with failures, and with
 * release at once or after a delay. Each test starts from a small catalogue written into the
 * runtime's temporary data folder, so the asset counts depend on nothing that ships. Loads return
 * handles, and HeldCount shows how many assets those handles still keep. The delayed release also
 * needs frames to be stepped, because it runs on game time.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/data/SceneFile.h"
#include "platform/time/Clock.h"
#include "support/TestAssets.h"
#include "support/TestRuntime.h"
#include "tools/GameTools.h"

namespace app {
namespace {

// Writes a 16-bit mono WAV at 22050 Hz, so 0.25 s becomes 5512 samples. The amplitude of 8000
// stays well inside the range of a short.
void WriteTone(const std::filesystem::path& file, float seconds) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    std::vector<short> samples(static_cast<size_t>(seconds * info.samplerate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(8000 * std::sin(i * 0.1));
    sf_writef_short(sf, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sf);
}

class AssetCatalogueTest : public test::TestRuntime {
  protected:
    void SetUp() override {
        // Must come first: it creates the folder behind DataDir and resets the paths, which would
        // undo an assets folder set earlier.
        TestRuntime::SetUp();
        const auto dir = DataDir() / "assets";
        test::UseTestAssets(dir, R"([
            {"address": "Templates/Card", "path": "templates/CatalogueCard.json"},
            {"address": "Audio/Beep", "path": "audio/beep.wav", "labels": ["effects"]},
            {"address": "Audio/Boop", "path": "audio/boop.wav", "labels": ["effects", "calm"]},
            {"address": "Audio/Missing", "path": "audio/missing.wav", "labels": ["broken"]}
        ])");
        test::WriteTextFile(dir / "templates/CatalogueCard.json",
                            R"({"format": 1, "root": {"name": "Card"}})");
        // Only beep and boop are written. audio/missing.wav stays listed without a file, which
        // gives the "broken" label its load failure.
        WriteTone(dir / "audio/beep.wav", 0.25f);
        WriteTone(dir / "audio/boop.wav", 0.5f);
    }
};

TEST_F(AssetCatalogueTest, LoadsByAddressAndHoldsUntilEveryHandleIsReleased) {
    std::shared_ptr<Template> first, second;
    AssetHandle a = GameTools::LoadCatalogueAsset<Template>("Templates/Card", first);
    AssetHandle b = GameTools::LoadCatalogueAsset<Template>("Templates/Card", second);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->doc, second->doc);
    // The count is of assets, not handles: two loads of one address share a document and count
    // once.
    EXPECT_EQ(AssetCatalogue::HeldCount(), 1u);
    Node* card = Instantiate(*first, EmptyScene().CreateNode("Table"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name(), "Card");

    AssetCatalogue::Release(a);
    AssetCatalogue::Release(a);  // a second release of the same load changes nothing
    // Had the repeated release of a been counted, the asset would be gone here while b still holds
    // it.
    EXPECT_EQ(AssetCatalogue::HeldCount(), 1u);
    EXPECT_FALSE(a.IsValid());
    AssetCatalogue::Release(b);
    EXPECT_EQ(AssetCatalogue::HeldCount(), 0u);
}

TEST_F(AssetCatalogueTest, LabelLoadCallsBackForEachAssetInCatalogueOrder) {
    std::vector<std::string> seen;
    auto clips = GameTools::LoadCatalogueAssets<AudioClip>(
        "effects", [&](const ClipRef& c) { seen.push_back(c->Name()); });
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"beep", "boop"}));
    // The length tells the clips apart by content as well as by name, since only boop lasts half a
    // second.
    EXPECT_NEAR(clips[1]->Length(), 0.5f, 0.001f);
}

TEST_F(AssetCatalogueTest, FailuresAreReportedAndYieldNothing) {
    EXPECT_EQ(GameTools::LoadCatalogueAsset<Template>("Templates/Nope"), nullptr);
    EXPECT_TRUE(Log::Contains("AssetCatalogue: nothing at address \"Templates/Nope\""));
    std::vector<ClipRef> clips;
    AssetHandle h = GameTools::LoadCatalogueAssets<AudioClip>("broken", nullptr, clips);
    EXPECT_TRUE(clips.empty());
    EXPECT_TRUE(Log::Contains("Audio/Missing (audio/missing.wav) did not load"));
    // A failed asset leaves no address in the handle, so there is nothing to hold for it.
    EXPECT_TRUE(h.Addresses().empty());
}

TEST_F(AssetCatalogueTest, BadEntrySkipsOnlyItselfNamingTheFileAndTheEntry) {
    const auto dir = DataDir() / "other-assets";
    test::UseTestAssets(dir, R"([
        {"address": "A", "path": "a.json"},
        {"address": "B"},
        {"address": "C", "path": "c.json", "labels": "not a list"},
        {"address": "D", "path": "d.json"}
    ])");
    Log::ClearLines();
    // Of four entries, index 1 has no path and index 2 has text where a list belongs. A and D
    // remain, which shows that reading goes on after a bad entry.
    ASSERT_EQ(AssetCatalogue::Entries().size(), 2u);
    EXPECT_NE(AssetCatalogue::Find("A"), nullptr);
    EXPECT_NE(AssetCatalogue::Find("D"), nullptr);
    const std::string file = (dir / "catalogue.json").string();
    EXPECT_TRUE(Log::Contains("AssetCatalogue: " + file + ": assets[1] skipped"));
    EXPECT_TRUE(Log::Contains("AssetCatalogue: " + file + ": assets[2] skipped"));
}

TEST_F(AssetCatalogueTest, DelayedReleaseCountsGameTime) {
    ClipRef clip;
    AssetHandle h = GameTools::LoadCatalogueAsset<AudioClip>("Audio/Beep", clip);
    ASSERT_TRUE(clip);
    std::weak_ptr<AudioClip> weak = clip;
    // Drops the test's own reference, so that the weak pointer can expire once the catalogue lets
    // go.
    clip.reset();
    GameTools::GamePause("Tip");
    GameTools::ReleaseHandleDelay(h, 0.5f);
    // Runs 60 frames, twice the delay, while the game is paused; none of that time may count.
    StepSeconds(1);
    EXPECT_EQ(AssetCatalogue::HeldCount(), 1u);
    GameTools::GameResume("Tip");
    // 36 frames pass the 0.5 s delay with a little to spare.
    StepSeconds(0.6);
    EXPECT_EQ(AssetCatalogue::HeldCount(), 0u);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace app
