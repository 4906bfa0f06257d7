// Frame loop cost with many active components, half of them running a timed task: time per
// component per frame, against the same number of plain virtual calls as the floor. And a
// still picture of 1,000 stickers that nobody touches, against the bare loop of an empty
// scene: the frame should cost the same (ratio printed after the run).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "BenchRuntime.h"
#include "MedianReporter.h"
#include "platform/core/Log.h"
#include "platform/input/BoxHitShape.h"
#include "platform/render/SpriteView.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"

namespace {
using namespace app;

class Spinner : public Component {
  public:
    float angle = 0;
    void Update() override { angle += 1; }
    Task Tick() {
        for (;;) co_await NextFrame();
    }
};

// A placed sticker's own component: it does its work when it starts and on presses.
class Placed : public Component {
  public:
    int starts = 0;
    void Start() override { ++starts; }
};

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() { angle += 1; }
    float angle = 0;
};

void BM_FrameLoop(benchmark::State& state) {
    bench::StartRuntime();
    Scene* scene = Scene::SetActive(std::make_unique<Scene>("Bench"));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node* root = scene->CreateNode("n");
        auto* s = root->CreateChild("child")->AddComponent<Spinner>();
        if (i % 2 == 0) s->StartTask("Tick", s->Tick());
    }
    for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Runtime::Get().Shutdown();
}

void BM_PlainVirtualCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < count; ++i) items.push_back(std::make_unique<Plain>());
    for (auto _ : state)
        for (auto& p : items) p->Update();
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Stickers as a picture holds them (a view, a shape, their own component), none touched.
void BM_StillPicture(benchmark::State& state) {
    bench::StartRuntime();
    Scene* scene = Scene::SetActive(std::make_unique<Scene>("Bench"));
    for (int i = 0; i < state.range(0); ++i) {
        Node* sticker = scene->CreateNode("sticker");
        sticker->AddComponent<SpriteView>();
        sticker->AddComponent<BoxHitShape>();
        sticker->AddComponent<Placed>();
    }
    Runtime::Get().Frame(1.0 / 60);
    for (auto _ : state) Runtime::Get().Frame(1.0 / 60);
    Runtime::Get().Shutdown();
}

BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainVirtualCalls)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StillPicture)->Arg(0)->Arg(1000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.medians;
    const char* still = "BM_StillPicture/1000";
    const char* bare = "BM_StillPicture/0";
    if (t.count(still) && t.count(bare))
        std::printf("\nstill picture of 1,000 stickers / bare loop = %6.2f\n", t[still] / t[bare]);
    benchmark::Shutdown();
    return 0;
}
