// One frame of the painting screen with 1,000 placed stickers while one of them is dragged
// (pointer routing, the drag step with its re-sort and completion request, the merged check,
// the draw of every sticker in its paper-border look), against the bare draw of the rendering
// benchmark: a plain SDL2 loop that clears, draws the same sprites' textures at the same places
// with the same renderer, and presents; and the same loop over the baked outlined pictures,
// which are larger by their border. Headless unless DISPLAY is set.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchRuntime.h"
#include "MedianReporter.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteView.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"

namespace {
using namespace app;

constexpr int kCount = 1000;
const std::vector<std::string> kStickers{"emoji:🌳", "emoji:🏠", "emoji:🚌", "emoji:🐕", "emoji:🌷",
                                         "emoji:🚗", "emoji:🐈", "emoji:🏫", "emoji:🔑", "emoji:🐘"};

void StartRuntime() {
    // The session controller loads and writes its save file: keep it out of the user's folder.
    static const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "bix-bench-sticker-frame";
    std::filesystem::create_directories(data);
    Paths::SetPersistentData(data);
    bench::StartRuntime(bench::Window::DisplayIfAny);
}

// The rendering benchmark's layout: a camera of size 5 and stickers spread over the view at
// scale 0.6.
std::vector<Vec3> Spots() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-8, 8), y(-4.5f, 4.5f);
    std::vector<Vec3> out;
    for (int i = 0; i < kCount; ++i) out.push_back({x(rng), y(rng), 0});
    return out;
}

Scene* SceneWithCamera() {
    Scene* scene = Scene::SetActive(std::make_unique<Scene>("Bench"));
    Node* cam = scene->CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    return scene;
}

void PushMouse(Uint32 type, Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    const Sint32 x = static_cast<Sint32>(screen.x);
    const Sint32 y =
        static_cast<Sint32>(static_cast<float>(Runtime::Get().ScreenHeight()) - screen.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(Runtime::Get().Window());
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = SDL_GetWindowID(Runtime::Get().Window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void BM_StickerFrameWhileDragging(benchmark::State& state) {
    StartRuntime();
    Scene* scene = SceneWithCamera();
    auto* gc = scene->CreateNode("GameControl")->AddComponent<GameControl>();
    gc->paintItemRoot = scene->CreateNode("PaintItems");
    gc->pictureArea = {-8, -4.5f, 16, 9};
    gc->doodleMaterial = Material::Outlined();
    gc->selectedDoodleMaterial = Material::Selected();
    const Template sticker = Template::Load("templates/PaintItem.json");
    const std::vector<Vec3> spots = Spots();
    for (int i = 0; i < kCount; ++i) {
        Node* n = Instantiate(sticker, gc->paintItemRoot.Get());
        n->SetPosition(spots[static_cast<size_t>(i)]);
        n->SetLocalScale({0.6f, 0.6f, 1});
        auto* p = n->GetComponent<PaintItem>();
        p->spriteRenderer->SetSprite(
            Sprite::Load(kStickers[static_cast<size_t>(i) % kStickers.size()]));
        // Arg 0: the plain look, to tell the session's own cost from the paper borders' draw.
        if (state.range(0) == 0) p->spriteRenderer->SetMaterial(Material::Plain());
        p->itemTag = i % 2 ? "Tree" : "House";
    }
    gc->curSceneIndex = 0;  // a task scene: every drag step asks for a check
    Runtime::Get().Frame(1.0 / 60);
    Runtime::Get().Frame(1.0 / 60);

    // Press the topmost sticker at the first sticker's place and drag it round in a circle.
    const Vec2 at = Camera::Main()->WorldToScreenPoint(spots[0]).xy();
    PushMouse(SDL_MOUSEMOTION, at);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    Runtime::Get().Frame(1.0 / 60);
    PaintItem* dragged = gc->curSelectPaintItem.Get();
    int step = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(step++) * 0.05f;
        PushMouse(SDL_MOUSEMOTION, at + Vec2(120 * std::cos(a), 80 * std::sin(a)));
        Runtime::Get().Frame(1.0 / 60);
    }
    state.counters["dragging"] = dragged && dragged->isClicked ? 1 : 0;
    state.counters["stickers"] = static_cast<double>(PaintItem::allPaintItems.size());
    PushMouse(SDL_MOUSEBUTTONUP, at);
    Runtime::Get().Frame(1.0 / 60);
    Runtime::Get().Shutdown();
}

// Arg 1 draws each sticker's outlined look, the baked picture with its border, at the place
// the world renderer gives it: the same pixels the outlined frame must fill.
void BM_BareSdlLoop(benchmark::State& state) {
    StartRuntime();
    SceneWithCamera();
    const Camera* cam = Camera::Main();
    const float ppu = cam->PixelsPerUnit();
    const MaterialLook& outlined = Material::Outlined().Look();
    struct Placed {
        Sprite sprite;
        SDL_Texture* texture;
        SDL_FRect dst;
    };
    std::vector<Placed> placed;
    const std::vector<Vec3> spots = Spots();
    for (int i = 0; i < kCount; ++i) {
        const Sprite s = Sprite::Load(kStickers[static_cast<size_t>(i) % kStickers.size()]);
        const Vec2 p = cam->WorldToScreenPoint(spots[static_cast<size_t>(i)]).xy();
        const float k = ppu / s.PixelsPerUnit() * 0.6f;
        const Sprite::Picture look =
            state.range(0) ? s.LookPictureFor(outlined, true, k) : Sprite::Picture{s.GetTexture()};
        const float pad = look.pad * k;
        const float w = static_cast<float>(s.PixelWidth()) * k + 2 * pad,
                    h = static_cast<float>(s.PixelHeight()) * k + 2 * pad;
        placed.push_back(
            {s,
             look.texture.Get(),
             {p.x - w / 2, static_cast<float>(Runtime::Get().ScreenHeight()) - p.y - h / 2, w, h}});
    }
    SDL_Renderer* r = Runtime::Get().Renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Placed& p : placed) SDL_RenderCopyF(r, p.texture, nullptr, &p.dst);
        SDL_RenderPresent(r);
    }
    placed.clear();
    Runtime::Get().Shutdown();
}

BENCHMARK(BM_StickerFrameWhileDragging)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSdlLoop)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    app::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.medians;
    auto ratio = [&](const char* frame, const char* bare, const char* what) {
        const std::string a = std::string("BM_StickerFrameWhileDragging/") + frame +
                              "/repeats:5_median",
                          b = std::string("BM_BareSdlLoop/") + bare + "/repeats:5_median";
        if (!t.count(a) || !t.count(b)) return;
        std::printf("%s at %d stickers: %.3f (%+.1f %%)\n", what, kCount, t[a] / t[b],
                    (t[a] / t[b] - 1) * 100);
    };
    ratio("1", "0", "sticker frame, paper-border look / bare SDL2 draw of the plain pictures");
    ratio("0", "0", "sticker frame, plain look / bare SDL2 draw of the plain pictures");
    ratio("1", "1", "sticker frame, paper-border look / bare SDL2 draw of the baked looks");
    benchmark::Shutdown();
    return 0;
}
