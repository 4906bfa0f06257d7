// Frame cost with many sprites: a whole runtime frame (input, routing, updates, layout, world
// and interface drawing, present) against a bare SDL2 loop that clears, draws the same
// textures at the same places with the same renderer, and presents. Both run in one process;
// the ratios are printed at the end. Headless (SDL's dummy driver and software renderer)
// unless DISPLAY is set, in which case both use the window's default renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchRuntime.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"

namespace {
using namespace app;

const std::vector<std::string> kStickers{"emoji:🌳", "emoji:🏠", "emoji:🚌", "emoji:🐕", "emoji:🌷",
                                         "emoji:🚗", "emoji:🐈", "emoji:🏫", "emoji:🔑", "emoji:🐘"};

struct Placed {
    SDL_Texture* texture;
    SDL_FRect dst;
};

// The same sticker scene for both loops: a camera of size 5 and `count` stickers spread over
// the view at scale 0.6, each with its own draw order.
std::vector<SpriteView*> BuildScene(int count) {
    Scene* scene = Scene::SetActive(std::make_unique<Scene>("Bench"));
    Node* cam = scene->CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-8, 8), y(-4.5f, 4.5f);
    std::vector<SpriteView*> views;
    for (int i = 0; i < count; ++i) {
        Node* n = scene->CreateNode("Sticker");
        n->SetPosition({x(rng), y(rng), 0});
        n->SetLocalScale({0.6f, 0.6f, 1});
        auto* sv = n->AddComponent<SpriteView>();
        sv->SetSprite(Sprite::Load(kStickers[static_cast<size_t>(i) % kStickers.size()]));
        sv->SetDrawOrder(static_cast<int>(-100 * n->Position().y));
        views.push_back(sv);
    }
    return views;
}

// Where the runtime draws each view, for the bare loop.
std::vector<Placed> Placements(const std::vector<SpriteView*>& views) {
    std::vector<SpriteView*> sorted = views;
    std::stable_sort(sorted.begin(), sorted.end(), SpriteView::DrawnBelow);
    const Camera* cam = Camera::Main();
    const float ppu = cam->PixelsPerUnit();
    std::vector<Placed> out;
    for (SpriteView* sv : sorted) {
        const Vec2 s = cam->WorldToScreenPoint(sv->node().Position()).xy();
        const float k = ppu / sv->sprite.PixelsPerUnit() * 0.6f;
        const float w = static_cast<float>(sv->sprite.PixelWidth()) * k,
                    h = static_cast<float>(sv->sprite.PixelHeight()) * k;
        out.push_back(
            {sv->sprite.GetTexture().Get(),
             {s.x - w / 2, static_cast<float>(Runtime::Get().ScreenHeight()) - s.y - h / 2, w, h}});
    }
    return out;
}

void BM_RuntimeFrame(benchmark::State& state) {
    bench::StartRuntime(bench::Window::DisplayIfAny);
    const std::vector<SpriteView*> views = BuildScene(static_cast<int>(state.range(0)));
    Runtime::Get().Frame(1.0 / 60);
    int i = 0;
    for (auto _ : state) {
        // One sticker moves a little every frame, so every frame is drawn.
        Node& moved = views[static_cast<size_t>(i++) % views.size()]->node();
        moved.SetPosition(moved.Position() + Vec3(i % 2 ? 0.01f : -0.01f, 0, 0));
        Runtime::Get().Frame(1.0 / 60);
    }
    state.counters["sprites_drawn"] = static_cast<double>(views.size());
    Runtime::Get().Shutdown();
}

void BM_BareSdlLoop(benchmark::State& state) {
    bench::StartRuntime(bench::Window::DisplayIfAny);
    const std::vector<Placed> placed = Placements(BuildScene(static_cast<int>(state.range(0))));
    SDL_Renderer* r = Runtime::Get().Renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Placed& p : placed) SDL_RenderCopyF(r, p.texture, nullptr, &p.dst);
        SDL_RenderPresent(r);
    }
    Runtime::Get().Shutdown();
}

// Medians of five runs: the ratios should not follow one noisy run.
BENCHMARK(BM_RuntimeFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSdlLoop)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps each run's real time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    std::map<std::string, std::pair<double, double>> times;  // real, CPU
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"100", "1000", "5000"}) {
        const auto a =
            reporter.times.find(std::string("BM_RuntimeFrame/") + n + "/repeats:5_median");
        const auto b =
            reporter.times.find(std::string("BM_BareSdlLoop/") + n + "/repeats:5_median");
        if (a == reporter.times.end() || b == reporter.times.end()) continue;
        const double real = a->second.first / b->second.first;
        const double cpu = a->second.second / b->second.second;
        std::printf(
            "runtime frame / bare SDL2 loop at %s sprites: real %.3f (%+.1f %%), CPU %.3f (%+.1f "
            "%%)\n",
            n, real, (real - 1) * 100, cpu, (cpu - 1) * 100);
    }
    benchmark::Shutdown();
    return 0;
}
