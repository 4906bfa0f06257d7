// Progress save and start-up load of a scene with 1,000 stickers, against the raw cost of
// serialising and encrypting the same bytes (and of reading, decrypting and parsing them).
// The save's extra over the raw cost is the safe write: temporary file, flush to disk, rename.
// Prints each ratio after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveCrypto.h"
#include "platform/save/SaveStore.h"
#include "save/GameDataManager.h"

namespace {
using namespace app;
namespace fs = std::filesystem;

constexpr int kStickers = 1000;
using Table = std::map<int, PaintSceneData>;

// The fixed seed makes every call build the same scene, so the saved file, the table of the raw
// benchmarks and the scene passed to the timed save hold equal stickers.
PaintSceneData BigScene() {
    PaintSceneData d;
    d.sceneIndex = 0;
    d.offset = {0, 1, 0};
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> pos(-8, 8);
    // The remainders spread the stickers over 100 ids, 7 sprites and orders from -2 to 2: i = 123
    // gives an id ending in 23, "sprite4" and order 1.
    for (int i = 0; i < kStickers; ++i)
        d.paintItemsData.push_back({"5f0c3a9e8b7d4e21a6c0b3d9e8f7a6" + std::to_string(i % 100),
                                    "sprite" + std::to_string(i % 7),
                                    {pos(rng), pos(rng), 0},
                                    i % 5 - 2});
    return d;
}

// Order matters here: the data path is set before the manager loads, and the big scene is saved
// last so that the load benchmarks find a file whichever of them runs first.
struct Folder {
    Folder() {
        // The random suffix keeps runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() /
              ("bix-bench-save-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        Log::SetConsole(false);
        Paths::SetPersistentData(dir);
        GameDataManager::Reset();
        GameDataManager::GameStartLoadData();
        GameDataManager::SaveSceneProgress(0, BigScene());
    }
    ~Folder() {
        GameDataManager::Reset();
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// Built on the first call and destroyed after main returns, so main can still measure the file.
// Benchmarks call it before their loop to keep the set-up out of the timing.
Folder& Data() {
    static Folder folder;
    return folder;
}

std::string PlainSaveText() {
    return SaveStore::PlainText(GameDataManager::settings);
}

void BM_ProgressSave(benchmark::State& state) {
    Data();
    const PaintSceneData scene = BigScene();
    for (auto _ : state) benchmark::DoNotOptimize(GameDataManager::SaveSceneProgress(0, scene));
    // The rate counts bytes of plain text, not of the encrypted file.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlainSaveText().size()));
}

void BM_SerialiseAndEncrypt(benchmark::State& state) {
    Data();
    const Table table{{0, BigScene()}};
    // Starting from the whole current save keeps its other entries in the dumped text; only the
    // scene table is written anew in each iteration.
    SaveJson doc = SaveJson::parse(PlainSaveText());
    for (auto _ : state) {
        doc["PaintSceneData"] =
            SaveJson{{"type", SaveType<Table>::Name()}, {"value", SaveType<Table>::Write(table)}};
        benchmark::DoNotOptimize(
            SaveCrypto::Encrypt(doc.dump(), GameDataManager::kDefaultPassword));
    }
}

void BM_SerialiseEncryptPlainWrite(benchmark::State& state) {
    Data();
    const Table table{{0, BigScene()}};
    SaveJson doc = SaveJson::parse(PlainSaveText());
    const fs::path out = Data().dir / "plain-write.bin";
    for (auto _ : state) {
        doc["PaintSceneData"] =
            SaveJson{{"type", SaveType<Table>::Name()}, {"value", SaveType<Table>::Write(table)}};
        // The temporary stream closes at the end of the statement, so the close is timed too, but
        // nothing here forces the bytes to disk or renames a file.
        std::ofstream(out, std::ios::binary | std::ios::trunc)
            << SaveCrypto::Encrypt(doc.dump(), GameDataManager::kDefaultPassword);
    }
}

void BM_StartupLoad(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        GameDataManager::Reset();
        GameDataManager::GameStartLoadData();
        // A load that comes back with another count is marked as an error, which keeps its time
        // out of the ratios.
        if (GameDataManager::paintSceneDataList[0].paintItemsData.size() != kStickers)
            state.SkipWithError("the save did not load");
    }
}

void BM_ReadDecryptParse(benchmark::State& state) {
    const fs::path file = Data().dir / GameDataManager::kFileName;
    for (auto _ : state) {
        const std::string bytes = SafeFile::Read(file, SaveStore::kMaxFileBytes);
        const SaveJson doc =
            SaveJson::parse(SaveCrypto::Decrypt(bytes, GameDataManager::kDefaultPassword));
        benchmark::DoNotOptimize(SaveType<Table>::Read(doc["PaintSceneData"]["value"]));
    }
}

BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerialiseAndEncrypt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerialiseEncryptPlainWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadDecryptParse)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's real time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The base call still prints the usual table. Times are in each benchmark's own unit, so two
    // can be divided only because all are registered in microseconds. A name reported again
    // replaces its earlier time.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (!r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        // A benchmark that was filtered out or failed has no time, so its ratio is left out;
        // looking it up with [] would insert a zero.
        if (!reporter.times.count(a) || !reporter.times.count(b)) return;
        std::printf("%-32s / %-30s = %6.2f\n", a, b, reporter.times[a] / reporter.times[b]);
    };
    // If the filter skipped every benchmark, this call to Data() creates the save that is
    // measured.
    std::printf("\nfile of %zu bytes, %d stickers\n",
                fs::file_size(Data().dir / GameDataManager::kFileName), kStickers);
    ratio("BM_ProgressSave", "BM_SerialiseAndEncrypt");
    ratio("BM_ProgressSave", "BM_SerialiseEncryptPlainWrite");
    ratio("BM_StartupLoad", "BM_ReadDecryptParse");
    benchmark::Shutdown();
    return 0;
}
