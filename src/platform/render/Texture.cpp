#include "platform/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/OpaqueArea.h"
#include "platform/runtime/Runtime.h"

namespace app {

struct Texture::Data {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    // Copies made at the exact sizes the picture was last drawn at, most recently drawn last.
    struct Scaled {
        SDL_Rect source;
        int w, h;
        SDL_Texture* texture;
    };
    std::vector<Scaled> scaled;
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
}  // namespace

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

Texture Texture::FromSurface(SDL_Surface* surface) {
    Texture t;
    if (!surface) return t;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return t;
    }
    t.data_ = std::make_shared<Data>();
    t.data_->surface = surface;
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
    return data_ && data_->surface ? data_->surface->w : 0;
}
int Texture::Height() const {
    return data_ && data_->surface ? data_->surface->h : 0;
}
SDL_Surface* Texture::Surface() const {
    return data_ ? data_->surface : nullptr;
}

const OpaqueArea& Texture::Opaque() const {
    static const OpaqueArea none;
    if (!data_) return none;
    if (!data_->opaque) data_->opaque = OpaqueArea::Of(data_->surface);
    return *data_->opaque;
}

SDL_Texture* Texture::Get() const {
    if (!data_ || !data_->surface) return nullptr;
    if (!data_->texture) {
        SDL_Renderer* r = Runtime::Get().Renderer();
        if (!r) return nullptr;
        data_->texture = SDL_CreateTextureFromSurface(r, data_->surface);
        if (data_->texture) SDL_SetTextureBlendMode(data_->texture, SDL_BLENDMODE_BLEND);
    }
    return data_->texture;
}

SDL_Texture* Texture::GetScaled(const SDL_Rect* source, int w, int h) const {
    if (!data_ || !data_->surface || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* pixels = data_->surface;
    const SDL_Rect src = source ? *source : SDL_Rect{0, 0, pixels->w, pixels->h};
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
    data_->opaque.reset();
    fresh.data_->surface = nullptr;
}

void Texture::ReleaseAllUploads() {
    std::lock_guard lock(LiveMutex());
    for (Data* d : Live()) d->ReleaseUploads();
}

}  // namespace app
