#include "platform/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/core/HeapTrim.h"
#include "platform/core/Log.h"
#include "platform/render/OpaqueArea.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/time/Clock.h"

namespace app {

struct Texture::Data {
    SDL_Surface* surface = nullptr;  ///< null once let go, for a picture that can be made again
    SDL_Texture* texture = nullptr;
    std::function<SDL_Surface*()> remake;
    int w = 0, h = 0;
    double lastRead = 0;  ///< real time at which the pixels were last asked for
    // Copies made at the exact sizes the picture was last drawn at, most recently drawn last.
    struct Scaled {
        SDL_Rect source;
        int w, h;
        SDL_Texture* texture;
    };
    std::vector<Scaled> scaled;
    SDL_Surface* Pixels();
    std::optional<OpaqueArea> opaque;  // made at first ask, for the pixels as they are
    void ReleaseUploads();
    ~Data();
};

namespace {
std::mutex& LiveMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<Texture::Data*>& Live() {
    // Never freed: a scene torn down on exit() still reaches it.
    static auto* live = new std::unordered_set<Texture::Data*>;
    return *live;
}

SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

double Now() {
    return Clock::Main().RealTime();
}

// Lets idle pixels go once a second; a picture drawn at a new size every frame (a pinch, a
// punch) keeps its pixels meanwhile.
class IdlePixels : public RuntimeSystem {
    void OnEndOfFrame() override {
        if (Now() - last_ < 1) return;
        last_ = Now();
        Texture::ReleaseIdlePixels(3);
    }
    double last_ = 0;
};
[[maybe_unused]] const bool registered = RuntimeSystems::Register<IdlePixels>();

}  // namespace

// Only pictures that can be made again, which live on the main thread, keep the time: others
// are read on loading threads too.
SDL_Surface* Texture::Data::Pixels() {
    if (!remake) return surface;
    lastRead = Now();
    if (!surface) {
        surface = ToArgb(remake());
        if (!surface) Log::Error("Cannot make a picture's pixels again");
    }
    return surface;
}

void Texture::Data::ReleaseUploads() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    for (const Scaled& s : scaled) SDL_DestroyTexture(s.texture);
    scaled.clear();
}

Texture::Data::~Data() {
    {
        std::lock_guard lock(LiveMutex());
        Live().erase(this);
    }
    ReleaseUploads();
    if (surface) SDL_FreeSurface(surface);
}

Texture Texture::FromSurface(SDL_Surface* surface, std::function<SDL_Surface*()> remake) {
    Texture t;
    surface = ToArgb(surface);
    if (!surface) return t;
    t.data_ = std::make_shared<Data>();
    t.data_->surface = surface;
    t.data_->remake = std::move(remake);
    t.data_->w = surface->w;
    t.data_->h = surface->h;
    if (t.data_->remake) t.data_->lastRead = Now();
    std::lock_guard lock(LiveMutex());
    Live().insert(t.data_.get());
    return t;
}

Texture Texture::LoadFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Error("Cannot load image " + path + ": " + IMG_GetError());
        return {};
    }
    return FromSurface(s);
}

int Texture::Width() const {
    return data_ ? data_->w : 0;
}
int Texture::Height() const {
    return data_ ? data_->h : 0;
}
SDL_Surface* Texture::Surface() const {
    return data_ ? data_->Pixels() : nullptr;
}
bool Texture::HoldsPixels() const {
    return data_ && data_->surface;
}

const OpaqueArea& Texture::Opaque() const {
    static const OpaqueArea none;
    if (!data_) return none;
    if (!data_->opaque) data_->opaque = OpaqueArea::Of(data_->Pixels());
    return *data_->opaque;
}

SDL_Texture* Texture::Get() const {
    if (!data_) return nullptr;
    if (!data_->texture) {
        SDL_Renderer* r = Runtime::Get().Renderer();
        SDL_Surface* pixels = r ? data_->Pixels() : nullptr;
        if (!pixels) return nullptr;
        data_->texture = SDL_CreateTextureFromSurface(r, pixels);
        if (data_->texture) SDL_SetTextureBlendMode(data_->texture, SDL_BLENDMODE_BLEND);
    }
    return data_->texture;
}

SDL_Texture* Texture::GetScaled(const SDL_Rect* source, int w, int h) const {
    if (!data_ || w <= 0 || h <= 0) return nullptr;
    const SDL_Rect src = source ? *source : SDL_Rect{0, 0, data_->w, data_->h};
    auto& scaled = data_->scaled;
    const auto same = [&](const Data::Scaled& s) {
        return s.w == w && s.h == h && SDL_RectEquals(&s.source, &src);
    };
    if (const auto it = std::find_if(scaled.begin(), scaled.end(), same); it != scaled.end()) {
        std::rotate(it, it + 1, scaled.end());
        return scaled.back().texture;
    }
    SDL_Renderer* r = Runtime::Get().Renderer();
    // Beyond a few screens' worth, a copy would cost more memory than scaling as it is drawn.
    if (!r || static_cast<long long>(w) * h > 4096LL * 4096) return nullptr;
    SDL_Surface* pixels = data_->Pixels();
    if (!pixels) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made = nullptr;
    if (out && SDL_SoftStretchLinear(pixels, &src, out, nullptr) == 0)
        made = SDL_CreateTextureFromSurface(r, out);
    if (out) SDL_FreeSurface(out);
    if (!made) return nullptr;
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    constexpr size_t kKept = 4;
    if (scaled.size() == kKept) {
        SDL_DestroyTexture(scaled.front().texture);
        scaled.erase(scaled.begin());
    }
    scaled.push_back({src, w, h, made});
    return made;
}

void Texture::SetSurface(SDL_Surface* surface) {
    Texture fresh = FromSurface(surface);
    if (!fresh) return;
    if (!data_) {
        *this = fresh;
        return;
    }
    data_->ReleaseUploads();
    if (data_->surface) SDL_FreeSurface(data_->surface);
    data_->surface = fresh.data_->surface;
    data_->w = fresh.data_->w;
    data_->h = fresh.data_->h;
    data_->remake = nullptr;  // these pixels come from the caller alone
    data_->opaque.reset();
    fresh.data_->surface = nullptr;
}

void Texture::ReleaseAllUploads() {
    std::lock_guard lock(LiveMutex());
    for (Data* d : Live()) d->ReleaseUploads();
}

void Texture::ReleaseIdlePixels(double unreadSeconds) {
    const double now = Now();
    bool released = false;
    {
        std::lock_guard lock(LiveMutex());
        for (Data* d : Live()) {
            const bool uploaded = d->texture || !d->scaled.empty();
            if (!d->remake || !d->surface || !uploaded || now - d->lastRead < unreadSeconds)
                continue;
            SDL_FreeSurface(d->surface);
            d->surface = nullptr;
            released = true;
        }
    }
    if (released) TrimHeap();
}

}  // namespace app
