// Frame loop cost with many active components, half of them running a timed task: time per
// component per frame, against the same number of plain virtual calls as the floor.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchRuntime.h"
#include "platform/core/Log.h"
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

BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainVirtualCalls)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
