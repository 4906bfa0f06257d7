// Undo and redo of one step of the edit journal in a scene of 1,000 placed stickers, against
// one frame at 60 frames a second: the step is a delete of a sticker in the middle (one
// sticker made again at its place in the registry), a move of the whole picture (every sticker
// put back) or a restart (every sticker made again). Only the undo or the redo is timed; the
// frame after it (the new stickers' Start, the deferred destroys, the draw) is not.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "BenchRuntime.h"
#include "MedianReporter.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"

namespace {
using namespace app;

constexpr int kCount = 1000;
constexpr double kFrame = 1.0 / 60;
const char* const kSteps[] = {"delete", "move the picture", "restart"};

void Frame() {
    Runtime::Get().Frame(kFrame);
}

GameControl* SceneOfStickers() {
    static const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "bix-bench-undo-redo";
    std::filesystem::create_directories(data);
    Paths::SetPersistentData(data);
    bench::StartRuntime();
    Scene* scene = Scene::SetActive(std::make_unique<Scene>("Bench"));
    Node* cam = scene->CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* gc = scene->CreateNode("GameControl")->AddComponent<GameControl>();
    gc->paintItemRoot = scene->CreateNode("PaintItems");
    gc->staticItemRoot = scene->CreateNode("Decorations");
    gc->paintItemButtonRoot = scene->CreateNode("Strip");
    gc->paintItemTemplate = Template::Load("templates/PaintItem.json");
    gc->paintItemButtonTemplate = Template::Load("templates/PaintItemButton.json");
    gc->doodleMaterial = Material::Outlined();
    gc->selectedDoodleMaterial = Material::Selected();
    auto s = std::make_shared<SceneData>();
    PaintItemData family{.buttonId = "things"};
    for (const char* glyph : {"emoji:🌳", "emoji:🏠", "emoji:🚌", "emoji:🌷", "emoji:🚗"})
        family.spriteDatas.push_back({.spriteId = glyph, .sprite = SpriteRef{glyph}});
    s->paintItemDatas = {family};
    s->staticItems = {{.sprite = SpriteRef{"emoji:🌲"}, .position = {-6, 3, 0}}};
    gc->sceneDataList = {s};
    gc->curSceneIndex = 0;
    gc->LoadScene(0, true);
    Frame();
    PaintItemButton* button = gc->buttons.at("things").Get();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-8, 8), y(-4.5f, 4.5f);
    for (int i = 0; i < kCount; ++i)
        button->SetPaintItem(family.spriteDatas[static_cast<size_t>(i) % 5].spriteId,
                             {x(rng), y(rng), 0}, i % 3, {});
    Frame();
    Frame();
    return gc;
}

// Arg 0: the step; arg 1: 0 times the undo, 1 the redo.
void BM_UndoRedo(benchmark::State& state) {
    GameControl* gc = SceneOfStickers();
    switch (state.range(0)) {
        case 0:
            gc->DeletePaintItem(PaintItem::allPaintItems[kCount / 2]);
            break;
        case 1:
            gc->MoveAllItemButton({0.5f, 0, 0});
            break;
        default:
            gc->RestartPicture();
            break;
    }
    Frame();
    const bool timeRedo = state.range(1) == 1;
    for (auto _ : state) {
        if (timeRedo) state.PauseTiming();
        gc->journal.Undo(*gc);
        if (timeRedo) state.ResumeTiming();
        if (!timeRedo) state.PauseTiming();
        Frame();
        if (timeRedo) state.ResumeTiming();
        gc->journal.Redo(*gc);
        if (timeRedo) state.PauseTiming();
        Frame();
        state.ResumeTiming();
    }
    state.counters["stickers"] = static_cast<double>(PaintItem::allPaintItems.size());
    Runtime::Get().Shutdown();
}

BENCHMARK(BM_UndoRedo)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)  // each one also draws two untimed frames of 1,000 stickers
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    app::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int step = 0; step < 3; ++step)
        for (int redo = 0; redo < 2; ++redo) {
            const auto m =
                reporter.medians.find("BM_UndoRedo/" + std::to_string(step) + "/" +
                                      std::to_string(redo) + "/iterations:20/repeats:5_median");
            if (m == reporter.medians.end()) continue;
            std::printf("%s of a %s at %d stickers / one frame: %.3f\n", redo ? "redo" : "undo",
                        kSteps[step], kCount, m->second / (kFrame * 1000));
        }
    benchmark::Shutdown();
    return 0;
}
