// The export of a time-lapse as an animated WebP, from the journal of a picture of 200
// stickers placed one by one, per frame of the animation (the replay's steps due, the frame the
// new stickers start in, the off-screen draw and read-back, the encoder), against one drawn
// frame of the game on the same finished picture in the same run. Headless.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "BenchRuntime.h"
#include "MedianReporter.h"
#include "keepsakes/Replay.h"
#include "keepsakes/ReplayPlayer.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/edits/Edits.h"

namespace {
using namespace app;
namespace fs = std::filesystem;

constexpr int kCount = 200;
constexpr double kFrame = 1.0 / 60;
const fs::path kData = fs::temp_directory_path() / "bix-bench-replay-export";

void Frame() {
    Runtime::Get().Frame(kFrame);
}

// The game's main scene with scene 1 made of kCount stickers and saved, once for the run.
GameControl* SavedPicture() {
    static GameControl* gc = [] {
        fs::remove_all(kData);
        fs::create_directories(kData);
        Paths::SetPersistentData(kData);
        bench::StartRuntime();
        LoadSceneFile(Paths::Asset("scenes/MainScene.scene.json"));
        for (int i = 0; i < 3; ++i) Frame();
        GameControl* c = GameControl::Instance.Get();
        c->curSceneIndex = 0;
        c->LoadCurScene();
        Frame();
        std::mt19937 rng(7);
        const Rect a = c->pictureArea;
        std::uniform_real_distribution<float> x(a.x, a.x + a.w), y(a.y, a.y + a.h);
        const auto& families = c->sceneDataList[0]->paintItemDatas;
        for (int i = 0; i < kCount; ++i) {
            const PaintItemData& f = families[static_cast<size_t>(i) % families.size()];
            c->curPaintItem.Reset();
            c->DoEdit(PlaceEdit(*c, {.buttonId = f.buttonId,
                                     .spriteId = f.spriteDatas[0].spriteId,
                                     .itemPosition = {x(rng), y(rng), 0},
                                     .order = 0}));
        }
        Frame();
        c->SaveSceneData(false);
        Frame();
        Frame();
        return c;
    }();
    return gc;
}

void BM_DrawnFrame(benchmark::State& state) {
    SavedPicture();
    for (auto _ : state) {
        Runtime::Get().RequestRedraw();
        Frame();
    }
    state.counters["stickers"] = static_cast<double>(PaintItem::allPaintItems.size());
}

// One iteration is a whole export; its time over the number of frames is reported after.
void BM_Export(benchmark::State& state) {
    SavedPicture();
    auto* player = Scene::Active()->CreateNode("Replay")->AddComponent<ReplayPlayer>();
    for (auto _ : state) {
        std::optional<std::string> result;
        player->Export(0, kData / "replay.webp", nullptr,
                       [&](const std::string& error) { result = error; });
        while (!result) Frame();
        if (!result->empty()) state.SkipWithError(result->c_str());
    }
    state.counters["stickers"] = static_cast<double>(PaintItem::allPaintItems.size());
    state.counters["KiB"] = static_cast<double>(fs::file_size(kData / "replay.webp")) / 1024;
}

BENCHMARK(BM_DrawnFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Export)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    app::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto drawn = reporter.medians.find("BM_DrawnFrame/iterations:60/repeats:3_median");
    const auto exported = reporter.medians.find("BM_Export/iterations:1/repeats:3_median");
    if (drawn != reporter.medians.end() && exported != reporter.medians.end()) {
        const double perFrame = exported->second / app::Replay::kFrames;
        std::printf(
            "export of a %d-sticker replay: %.2f ms a frame (%d frames); one drawn game "
            "frame of the picture: %.2f ms; ratio %.2f\n",
            kCount, perFrame, app::Replay::kFrames, drawn->second, perFrame / drawn->second);
    }
    benchmark::Shutdown();
    app::Runtime::Get().Shutdown();
    fs::remove_all(kData);
    return 0;
}
