// The scene completion check with 2,000 tagged stickers: the goals' walk over the tag map, in
// the case that stops at the first pair and in the worst case that walks every pair, against
// the same number of bare distance comparisons over plain positions. Prints the worst case's
// ratio to the bare loop after the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchRuntime.h"
#include "MedianReporter.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "session/PaintItem.h"
#include "session/goals/GoalCheck.h"

namespace {
using namespace app;

constexpr int kStickers = 2000;

// Fills the tag map of scene 0 with 2,000 stickers: 1,000 trees, 499 homes, 499 stations and
// two roads. `near` puts the first home beside the first station (the walk stops at once);
// otherwise every home is far from every station and the walk meets all 249,001 pairs.
void FillScene0(Scene* scene, bool near) {
    PaintItem::tagItemDic.clear();
    auto add = [&](const char* tag, Vec3 at) {
        Node* n = scene->CreateNode(tag);
        n->SetPosition(at);
        auto* p = n->AddComponent<PaintItem>();
        p->itemTag = tag;
        PaintItem::tagItemDic[tag].push_back(p);
    };
    for (int i = 0; i < 1000; ++i) add("Tree", {static_cast<float>(i % 40) * 0.2f, 10, 0});
    for (int i = 0; i < 499; ++i) add("BixHome", {-100.0f - static_cast<float>(i) * 0.01f, 0, 0});
    for (int i = 0; i < 499; ++i) add("BusStation", {100.0f + static_cast<float>(i) * 0.01f, 0, 0});
    add("Road", {100, 1, 0});
    add("Road", {0, -5, 0});
    if (near) PaintItem::tagItemDic["BusStation"][0]->GetNode()->SetPosition({-99, 0, 0});
}

// The goals of scene 0, in the order of its scene file.
const std::vector<SceneGoal> kScene0Goals = {
    {.kind = SceneGoal::Kind::Near, .tag = "BixHome", .otherTag = "BusStation", .within = 5},
    {.kind = SceneGoal::Kind::Near, .tag = "BusStation", .otherTag = "Road", .within = 2},
    {.kind = SceneGoal::Kind::Count, .tag = "Tree", .atLeast = 11, .writtenAsMoreThan = true}};

bool Check() {
    return goals::AllMet(kScene0Goals, {}, PaintItem::tagItemDic,
                         [](const PaintItem* p) { return p->GetNode()->Position(); });
}

void BM_CompletionCheck(benchmark::State& state) {
    bench::StartRuntime();
    Scene* scene = Scene::SetActive(std::make_unique<Scene>("Bench"));
    const bool near = state.range(0) != 0;
    FillScene0(scene, near);
    for (auto _ : state) benchmark::DoNotOptimize(Check());
    state.counters["pairs"] = near ? 1 : 499.0 * 499.0;
    state.counters["ns_per_pair"] =
        benchmark::Counter(near ? 1 : 499.0 * 499.0, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    PaintItem::tagItemDic.clear();
    Scene::SetActive(nullptr);
    Runtime::Get().Shutdown();
}
BENCHMARK(BM_CompletionCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: the same 249,001 comparisons over positions in two plain arrays.
void BM_BarePairs(benchmark::State& state) {
    std::vector<Vec2> a(499), b(499);
    for (int i = 0; i < 499; ++i) {
        a[static_cast<size_t>(i)] = {-100.0f - static_cast<float>(i) * 0.01f, 0};
        b[static_cast<size_t>(i)] = {100.0f + static_cast<float>(i) * 0.01f, 0};
    }
    for (auto _ : state) {
        bool any = false;
        for (const Vec2& x : a)
            for (const Vec2& y : b) any = any || Vec2::Distance(x, y) < 5.0f;
        benchmark::DoNotOptimize(any);
    }
    state.counters["ns_per_pair"] = benchmark::Counter(
        499.0 * 499.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BarePairs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    app::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.medians;
    if (t.count("BM_CompletionCheck/0") && t.count("BM_BarePairs"))
        std::printf("completion check, worst case / bare loop over the same pairs: %.3f\n",
                    t["BM_CompletionCheck/0"] / t["BM_BarePairs"]);
    benchmark::Shutdown();
    return 0;
}
