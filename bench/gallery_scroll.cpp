// One scroll step of the chooser and of the gallery's grid with 300 pictures in the pictures
// folder: a wheel step of the view, then the whole frame (the grid moving its cells to the rows
// now in view, asking the loading worker for their thumbnails and drawing), against the bare
// draw of one screen of the grid: a plain SDL2 loop that clears, draws sixteen thumbnail-sized
// textures and presents, with the same renderer. A frame lasts 16.7 ms at 60 frames a second.
// Headless unless DISPLAY is set.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchRuntime.h"
#include "MedianReporter.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"
#include "platform/runtime/LoadingWorker.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ScrollView.h"
#include "session/GameControl.h"
#include "session/gallery/Gallery.h"
#include "support/GeneratedPictures.h"

namespace {
using namespace app;
namespace fs = std::filesystem;

constexpr int kPictures = 300;

fs::path Folder() {
    return fs::temp_directory_path() / "bix-bench-gallery-scroll";
}

void StartGame() {
    // The save file, the pictures and their thumbnails stay out of the user's folders.
    static const bool written = [] {
        fs::remove_all(Folder());
        test::WritePictures(Folder() / "pictures", kPictures);
        return true;
    }();
    (void)written;
    Paths::SetPersistentData(Folder() / "data");
    Paths::SetPictures(Folder() / "pictures");
    Paths::SetCache(Folder() / "cache");
    bench::StartRuntime(bench::Window::DisplayIfAny);
    LoadSceneFile(Paths::Asset("scenes/MainScene.scene.json"));
    for (int i = 0; i < 3; ++i) Runtime::Get().Frame(1.0 / 60);
}

void Settle() {
    for (int i = 0; i < 2000 && LoadingWorker::Pending() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Runtime::Get().Frame(1.0 / 60);
    }
    Runtime::Get().Frame(1.0 / 60);
}

// Wheel steps down the view and back up, so every step moves it.
void ScrollSteps(benchmark::State& state, ScrollView* view, Vec2 step) {
    float direction = 1;
    for (auto _ : state) {
        const Vec2 before = view->NormalizedPosition();
        view->ScrollBy(step * direction);
        if (view->NormalizedPosition() == before) {
            direction = -direction;
            view->ScrollBy(step * direction);
        }
        Runtime::Get().Frame(1.0 / 60);
    }
}

void BM_GalleryScrollStep(benchmark::State& state) {
    StartGame();
    Gallery* gallery = Gallery::Instance.Get();
    gallery->Open();
    ScrollView* view = gallery->Grid().Scroll();
    // Once through every row first, so the thumbnails are in the cache folder as on every
    // visit after the first.
    for (float p = 0; p <= 1.0f; p += 0.05f) {
        view->SetNormalizedPosition({0, p});
        Settle();
    }
    view->SetNormalizedPosition({0, 0});
    Settle();
    ScrollSteps(state, view, {0, view->wheelStep});
    state.counters["pictures"] = static_cast<double>(gallery->Pictures().size());
    state.counters["cells"] = static_cast<double>(gallery->Grid().CellCount());
    Runtime::Get().Shutdown();
}

void BM_ChooserScrollStep(benchmark::State& state) {
    StartGame();
    Node* chooser = Scene::Active()->Find("Canvas/StartPanel/Chooser");
    ScrollView* view = chooser->GetComponent<ScrollView>();
    ScrollSteps(state, view, {view->wheelStep, 0});
    Runtime::Get().Shutdown();
}

void BM_BareSdlLoop(benchmark::State& state) {
    bench::StartRuntime(bench::Window::DisplayIfAny);
    SDL_Renderer* r = Runtime::Get().Renderer();
    std::vector<SDL_Texture*> thumbs;
    for (int i = 0; i < 16; ++i) {
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              gallery::ThumbnailCache::kWidth, gallery::ThumbnailCache::kHeight);
        std::vector<Uint32> pixels(
            gallery::ThumbnailCache::kWidth * gallery::ThumbnailCache::kHeight,
            0xff336699u + static_cast<Uint32>(i) * 0x00050301u);
        SDL_UpdateTexture(t, nullptr, pixels.data(), gallery::ThumbnailCache::kWidth * 4);
        thumbs.push_back(t);
    }
    // The grid's place on a 1280x720 screen: four columns, four rows half out at the bottom.
    const float w = 237, h = 161, gapX = 18, gapY = 35;
    int frame = 0;
    for (auto _ : state) {
        const float shift = static_cast<float>(frame++ % 8) * 12;
        SDL_SetRenderDrawColor(r, 236, 244, 229, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < 16; ++i) {
            const SDL_FRect dst{113 + static_cast<float>(i % 4) * (w + gapX + 17),
                                167 + static_cast<float>(i / 4) * (h + gapY) - shift, w, h};
            SDL_RenderCopyF(r, thumbs[static_cast<size_t>(i)], nullptr, &dst);
        }
        SDL_RenderPresent(r);
    }
    for (SDL_Texture* t : thumbs) SDL_DestroyTexture(t);
    Runtime::Get().Shutdown();
}

const bool registered = [] {
    using Run = void (*)(benchmark::State&);
    const std::pair<const char*, Run> all[] = {{"BM_GalleryScrollStep", BM_GalleryScrollStep},
                                               {"BM_ChooserScrollStep", BM_ChooserScrollStep},
                                               {"BM_BareSdlLoop", BM_BareSdlLoop}};
    for (auto [name, run] : all)
        benchmark::RegisterBenchmark(name, run)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    app::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto bare = reporter.medians.find("BM_BareSdlLoop/repeats:5_median");
    for (const char* name : {"BM_GalleryScrollStep", "BM_ChooserScrollStep"}) {
        const auto step = reporter.medians.find(std::string(name) + "/repeats:5_median");
        if (step == reporter.medians.end() || bare == reporter.medians.end()) continue;
        // Google Benchmark reports in the unit asked for: milliseconds here.
        std::printf(
            "%s with %d pictures / bare SDL2 draw of one grid screen: %.2f; %.2f ms a "
            "step, %.2f of a 60 Hz frame\n",
            name, kPictures, step->second / bare->second, step->second,
            step->second / (1000.0 / 60));
    }
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    benchmark::Shutdown();
    return 0;
}
