#include "platform/render/Texture.h"

#include <SDL_image.h>

#include <mutex>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace app {

struct Texture::Data {
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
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

Texture::Data::~Data() {
    {
        std::lock_guard lock(LiveMutex());
        Live().erase(this);
    }
    if (texture) SDL_DestroyTexture(texture);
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

void Texture::SetSurface(SDL_Surface* surface) {
    Texture fresh = FromSurface(surface);
    if (!fresh) return;
    if (!data_) {
        *this = fresh;
        return;
    }
    if (data_->texture) SDL_DestroyTexture(data_->texture);
    if (data_->surface) SDL_FreeSurface(data_->surface);
    data_->texture = nullptr;
    data_->surface = fresh.data_->surface;
    fresh.data_->surface = nullptr;
}

void Texture::ReleaseAllUploads() {
    std::lock_guard lock(LiveMutex());
    for (Data* d : Live()) {
        if (d->texture) SDL_DestroyTexture(d->texture);
        d->texture = nullptr;
    }
}

}  // namespace app
