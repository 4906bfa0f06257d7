// What a vector sticker costs to rasterise: the 136x128 picture every sticker is decoded to at
// scene load, the larger rasters a pinch asks for (2, 4 and 8 times the pixels) and the
// paper-border look baked at four times, against the colour emoji glyph it replaces; and every
// shipped sticker at its own size, as a scene load decodes them, drawn and read back from the
// rasters kept in the cache folder.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRuntime.h"
#include "MedianReporter.h"
#include "platform/core/Paths.h"
#include "platform/render/BorderImage.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteDecode.h"
#include "session/CatalogueSprites.h"

namespace {
using namespace app;

// A plain tree and a house with many gradients.
const char* const kStickers[] = {"emoji:🌳", "emoji:🏘"};

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() /
                 ("bix-bench-raster-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

// A cache folder that cannot be made (a file stands where it would go): every raster is drawn.
void DrawEveryRaster() {
    const auto blocker = BenchFolder() / "not-a-folder";
    std::ofstream(blocker) << "";
    Paths::SetCache(blocker / "cache");
}

std::vector<std::string> ShippedArt() {
    std::vector<std::string> art;
    for (const auto& f : std::filesystem::directory_iterator(Paths::Asset(kStickerArtFolder)))
        art.push_back(std::string(kStickerArtFolder) + "/" + f.path().filename().string());
    return art;
}

void BM_Glyph(benchmark::State& state) {
    bench::StartRuntime();
    DrawEveryRaster();
    SetEmojiArtFolder("");
    for (auto _ : state) SDL_FreeSurface(DecodeSprite(kStickers[state.range(0)], 100));
    SetEmojiArtFolder(kStickerArtFolder);
}

void BM_VectorRaster(benchmark::State& state) {
    bench::StartRuntime();
    DrawEveryRaster();
    const std::string art = EmojiArt(kStickers[state.range(0)]);
    if (art.empty()) state.SkipWithError("no shipped art");
    for (auto _ : state) SDL_FreeSurface(DecodeEmojiArt(art, static_cast<int>(state.range(1))));
}

// Every shipped sticker once at its own size: the decoding a scene load adds on its worker.
void BM_AllShippedAtLoad(benchmark::State& state) {
    bench::StartRuntime();
    DrawEveryRaster();
    const std::vector<std::string> art = ShippedArt();
    for (auto _ : state)
        for (const std::string& a : art) SDL_FreeSurface(DecodeEmojiArt(a, 1));
    state.counters["stickers"] = static_cast<double>(art.size());
}

// The same with every raster kept from an earlier start: what a later start pays.
void BM_AllShippedFromCache(benchmark::State& state) {
    bench::StartRuntime();
    Paths::SetCache(BenchFolder() / "cache");
    const std::vector<std::string> art = ShippedArt();
    for (const std::string& a : art) SDL_FreeSurface(DecodeEmojiArt(a, 1));
    for (auto _ : state)
        for (const std::string& a : art) SDL_FreeSurface(DecodeEmojiArt(a, 1));
    state.counters["stickers"] = static_cast<double>(art.size());
}

void BM_BakedLookAtFourTimes(benchmark::State& state) {
    bench::StartRuntime();
    DrawEveryRaster();
    SDL_Surface* picture = DecodeEmojiArt(EmojiArt(kStickers[state.range(0)]), 4);
    MaterialLook look = Material::Outlined().Look();
    look.border *= 4;
    for (auto _ : state) {
        int pad = 0;
        SDL_FreeSurface(MakeBakedImage(picture, look, &pad));
    }
    SDL_FreeSurface(picture);
}

BENCHMARK(BM_Glyph)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_VectorRaster)
    ->ArgsProduct({{0, 1}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AllShippedAtLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AllShippedFromCache)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BakedLookAtFourTimes)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    app::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int i = 0; i < 2; ++i) {
        const auto glyph =
            reporter.medians.find("BM_Glyph/" + std::to_string(i) + "/repeats:3_median");
        const auto art =
            reporter.medians.find("BM_VectorRaster/" + std::to_string(i) + "/1/repeats:3_median");
        if (glyph == reporter.medians.end() || art == reporter.medians.end()) continue;
        std::printf("%s at load, vector art / glyph: %.2f\n", kStickers[i],
                    art->second / glyph->second);
    }
    const auto drawn = reporter.medians.find("BM_AllShippedAtLoad/repeats:3_median");
    const auto kept = reporter.medians.find("BM_AllShippedFromCache/repeats:3_median");
    if (drawn != reporter.medians.end() && kept != reporter.medians.end())
        std::printf("every shipped sticker, read from the cache / drawn: %.3f\n",
                    kept->second / drawn->second);
    std::error_code ec;
    std::filesystem::remove_all(BenchFolder(), ec);
    benchmark::Shutdown();
    return 0;
}
