/*
 * Keeps rasters by key, making a missing one through the caller's function and stamping each with
 * the frame it was last asked for. After adding a raster, Get trims the oldest stamps until the
 * byte total fits the budget. That total must equal the sum over the kept entries, so adding,
 * trimming and clearing change both together.
 */
#include "platform/render/RasterCache.h"

#include <unordered_map>

#include "platform/time/Clock.h"

namespace app {
namespace {

// About a dozen 136x128 pictures at four times their size, each with two looks.
constexpr size_t kDefaultBudget = size_t{96} << 20;

struct Kept {
    RasterCache::Entry entry;
    size_t bytes = 0;
    long long lastFrame = 0;
};

struct State {
    std::unordered_map<std::string, Kept> kept;
    size_t bytes = 0, budget = kDefaultBudget;
    long long made = 0;
};

State& S() {
    // Never freed: its textures must not outlive the texture registry at exit.
    static auto* s = new State;
    return *s;
}

void Trim(State& s, long long frame) {
    while (s.bytes > s.budget) {
        auto oldest = s.kept.end();
        for (auto it = s.kept.begin(); it != s.kept.end(); ++it)
            if (it->second.lastFrame < frame &&
                (oldest == s.kept.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        // Only rasters stamped with `frame` or later are left, so the total may stay above the
        // budget.
        if (oldest == s.kept.end()) return;
        s.bytes -= oldest->second.bytes;
        s.kept.erase(oldest);
    }
}

}  // namespace

RasterCache::Entry RasterCache::Get(const std::string& key, const Make& make, bool remakeable) {
    State& s = S();
    const long long frame = Clock::Main().FrameCount();
    if (auto it = s.kept.find(key); it != s.kept.end()) {
        it->second.lastFrame = frame;
        return it->second.entry;
    }
    Kept k;
    // `make` may call Get itself, as a look's raster does through PictureFor, so no iterator into
    // the map is held across this call.
    SDL_Surface* pixels = make(&k.entry.pad);
    k.entry.texture = remakeable ? Texture::FromSurface(pixels,
                                                        [make] {
                                                            int pad = 0;
                                                            return make(&pad);
                                                        })
                                 : Texture::FromSurface(pixels);
    // A failure is not remembered: the next Get with this key calls `make` again.
    if (!k.entry.texture) return {};
    ++s.made;
    // The pixels, and the renderer's copy of them once drawn.
    k.bytes = static_cast<size_t>(k.entry.texture.Width()) * k.entry.texture.Height() * 4 * 2;
    k.lastFrame = frame;
    s.bytes += k.bytes;
    Entry e = s.kept.emplace(key, std::move(k)).first->second.entry;
    Trim(s, frame);
    return e;
}

size_t RasterCache::Bytes() {
    return S().bytes;
}
size_t RasterCache::Budget() {
    return S().budget;
}
void RasterCache::SetBudget(size_t bytes) {
    S().budget = bytes;
    // One frame past the current one lets rasters stamped in this frame go too, so a lower budget
    // takes effect at once.
    Trim(S(), Clock::Main().FrameCount() + 1);
}
long long RasterCache::MadeCount() {
    return S().made;
}
void RasterCache::Clear() {
    S().kept.clear();
    S().bytes = 0;
}

}  // namespace app
