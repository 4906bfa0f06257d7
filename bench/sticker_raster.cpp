// What a vector sticker costs to rasterise: the 136x128 picture every sticker is decoded to at
// scene load, the larger rasters a pinch asks for (2, 4 and 8 times the pixels) and the
// paper-border look baked at four times, against the colour emoji glyph it replaces; and every
// shipped sticker at its own size, as a scene load decodes them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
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

void BM_Glyph(benchmark::State& state) {
    bench::StartRuntime();
    SetEmojiArtFolder("");
    for (auto _ : state) SDL_FreeSurface(DecodeSprite(kStickers[state.range(0)], 100));
    SetEmojiArtFolder(kStickerArtFolder);
}

void BM_VectorRaster(benchmark::State& state) {
    bench::StartRuntime();
    const std::string art = EmojiArt(kStickers[state.range(0)]);
    if (art.empty()) state.SkipWithError("no shipped art");
    for (auto _ : state) SDL_FreeSurface(DecodeEmojiArt(art, static_cast<int>(state.range(1))));
}

// Every shipped sticker once at its own size: the decoding a scene load adds on its worker.
void BM_AllShippedAtLoad(benchmark::State& state) {
    bench::StartRuntime();
    std::vector<std::string> art;
    for (const auto& f : std::filesystem::directory_iterator(Paths::Asset(kStickerArtFolder)))
        art.push_back(std::string(kStickerArtFolder) + "/" + f.path().filename().string());
    for (auto _ : state)
        for (const std::string& a : art) SDL_FreeSurface(DecodeEmojiArt(a, 1));
    state.counters["stickers"] = static_cast<double>(art.size());
}

void BM_BakedLookAtFourTimes(benchmark::State& state) {
    bench::StartRuntime();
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
    benchmark::Shutdown();
    return 0;
}
