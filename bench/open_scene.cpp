// Opening a saved picture of 1,000 and of 10,000 stickers in the game's own main scene (the
// placements rebuilt, the first frame laid out and drawn), against the raw cost of reading,
// decrypting and parsing the same save file; and a progress save of the 10,000, against
// serialising and encrypting its bytes, whole and in the background: the main thread's share
// and the longest frame from the press to the thumbnail, against 33 ms. Prints the ratios
// after the run: the opening should grow with the stickers no faster than the parse does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchRuntime.h"
#include "MedianReporter.h"
#include "StickerSave.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"
#include "platform/runtime/Runtime.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveCrypto.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"

namespace {
using namespace app;
namespace fs = std::filesystem;

const fs::path& DataRoot() {
    static const fs::path root =
        fs::temp_directory_path() / ("bix-bench-open-" + std::to_string(::getpid()));
    return root;
}

// A data folder per count, made once through the game's save path.
fs::path SavedPicture(int stickers) {
    const fs::path dir = DataRoot() / std::to_string(stickers);
    if (fs::exists(dir / GameDataManager::kFileName)) return dir;
    fs::create_directories(dir);
    Paths::SetPersistentData(dir);
    GameDataManager::Reset();
    GameDataManager::GameStartLoadData();
    GameDataManager::SaveSceneProgress(
        0, bench::StickerProgress(Paths::Asset("Resources/SceneData/00-bix-home.json").string(), 0,
                                  stickers));
    GameDataManager::Reset();
    return dir;
}

// The main scene started on the folder, as the program starts on it.
GameControl* StartOn(const fs::path& dir) {
    Scene::SetActive(nullptr);
    Paths::SetPersistentData(dir);
    GameDataManager::Reset();
    LoadSceneFile(Paths::Asset("scenes/MainScene.scene.json"));
    Runtime::Get().Frame(1.0 / 60);
    return GameControl::Instance.Get();
}

void BM_OpenSavedPicture(benchmark::State& state) {
    const int stickers = static_cast<int>(state.range(0));
    GameControl* gc = StartOn(SavedPicture(stickers));
    for (auto _ : state) {
        gc->curSceneIndex = 0;
        gc->LoadCurScene();
        Runtime::Get().Frame(1.0 / 60);
        if (PaintItem::allPaintItems.size() != static_cast<size_t>(stickers))
            state.SkipWithError("the picture did not open whole");
    }
}

void BM_ReadDecryptParse(benchmark::State& state) {
    const fs::path file =
        SavedPicture(static_cast<int>(state.range(0))) / GameDataManager::kFileName;
    for (auto _ : state) {
        const std::string bytes = SafeFile::Read(file, SaveStore::kMaxFileBytes);
        const SaveJson doc =
            SaveJson::parse(SaveCrypto::Decrypt(bytes, GameDataManager::kDefaultPassword));
        benchmark::DoNotOptimize(
            SaveType<std::map<int, PaintSceneData>>::Read(doc["PaintSceneData"]["value"]));
    }
}

void BM_ProgressSave(benchmark::State& state) {
    GameControl* gc = StartOn(SavedPicture(static_cast<int>(state.range(0))));
    gc->curSceneIndex = 0;
    gc->LoadCurScene();
    // The placements register with their first frame; a save before it would keep none.
    Runtime::Get().Frame(1.0 / 60);
    if (PaintItem::allPaintItems.size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the picture did not open whole");
    for (auto _ : state)
        if (!gc->SaveSceneData(false)) state.SkipWithError("the save failed");
}

GameControl* OpenedPicture(int stickers) {
    GameControl* gc = StartOn(SavedPicture(stickers));
    gc->curSceneIndex = 0;
    gc->LoadCurScene();
    Runtime::Get().Frame(1.0 / 60);
    return gc;
}

// The save button's save: what the main thread pays (the record is made, sealed and written
// beside it).
void BM_ProgressSaveInBackground(benchmark::State& state) {
    GameControl* gc = OpenedPicture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        gc->SaveSceneDataInBackground();
        state.PauseTiming();
        SaveStore::WaitForWrites();
        state.ResumeTiming();
    }
}

// Every frame of the save button's save, from the press to the thumbnail taken once the file
// is written; each iteration's time is the longest of them.
void BM_LongestFrameOfASave(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    GameControl* gc = OpenedPicture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        gc->MarkUnsaved();
        double longest = 0;
        auto frame = [&](auto&& work) {
            const auto start = Clock::now();
            work();
            Runtime::Get().Frame(1.0 / 60);
            longest =
                std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
        };
        frame([gc] { gc->SaveSceneDataInBackground(); });
        for (int n = 0; !gc->hasSave || gc->isScreenShot; ++n) {
            if (n == 100000) {
                state.SkipWithError("the save did not end");
                break;
            }
            frame([] {});
        }
        frame([] {});
        state.SetIterationTime(longest);
    }
}

// The same picture's frame with nothing happening.
void BM_StillFrame(benchmark::State& state) {
    OpenedPicture(static_cast<int>(state.range(0)));
    for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
}

void BM_SerialiseAndEncrypt(benchmark::State& state) {
    const fs::path file =
        SavedPicture(static_cast<int>(state.range(0))) / GameDataManager::kFileName;
    const SaveJson doc = SaveJson::parse(SaveCrypto::Decrypt(
        SafeFile::Read(file, SaveStore::kMaxFileBytes), GameDataManager::kDefaultPassword));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SaveCrypto::Encrypt(doc.dump(), GameDataManager::kDefaultPassword));
}

BENCHMARK(BM_OpenSavedPicture)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDecryptParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressSave)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressSaveInBackground)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestFrameOfASave)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillFrame)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialiseAndEncrypt)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::StartRuntime();
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.medians;
    auto ratio = [&](const std::string& a, const std::string& b) {
        if (t.count(a) && t.count(b))
            std::printf("%-32s / %-32s = %6.2f\n", a.c_str(), b.c_str(), t[a] / t[b]);
    };
    if (t.count("BM_OpenSavedPicture/10000"))
        std::printf("\nopening 10,000 stickers: %.3f s\n", t["BM_OpenSavedPicture/10000"] / 1e3);
    ratio("BM_OpenSavedPicture/10000", "BM_ReadDecryptParse/10000");
    ratio("BM_OpenSavedPicture/1000", "BM_ReadDecryptParse/1000");
    ratio("BM_OpenSavedPicture/10000", "BM_OpenSavedPicture/1000");
    ratio("BM_ReadDecryptParse/10000", "BM_ReadDecryptParse/1000");
    ratio("BM_ProgressSave/10000", "BM_SerialiseAndEncrypt/10000");
    ratio("BM_ProgressSaveInBackground/10000", "BM_ProgressSave/10000");
    // A frame of 33 ms is the longest a save may cost the screen.
    t["33 ms frame"] = 33;
    ratio("BM_ProgressSaveInBackground/10000", "33 ms frame");
    ratio("BM_LongestFrameOfASave/10000/manual_time", "33 ms frame");
    ratio("BM_LongestFrameOfASave/10000/manual_time", "BM_StillFrame/10000");
    if (t.count("BM_ProgressSaveInBackground/10000"))
        std::printf("main thread's share of a progress save of 10,000 stickers: %.1f ms\n",
                    t["BM_ProgressSaveInBackground/10000"]);
    Scene::SetActive(nullptr);
    GameDataManager::Reset();
    std::error_code ec;
    fs::remove_all(DataRoot(), ec);
    benchmark::Shutdown();
    return 0;
}
