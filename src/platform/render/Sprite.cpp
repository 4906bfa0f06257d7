#include "platform/render/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/BorderImage.h"
#include "platform/render/Material.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SpriteDecode.h"

namespace app {

struct Sprite::Data {
    std::string name, reference;
    std::string vectorArt;  ///< the SVG that larger rasters are made from; empty for none
    Texture texture;
    Vec2 pivot;
    float ppu = 100;
    std::once_flag traced;
    std::vector<Polygon> outline;
    std::map<std::string, std::pair<Texture, int>> borders, baked;
};

namespace {

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<Sprite::Data>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite::Data>> cache;
    return cache;
}

std::string CacheKey(const std::string& ref, const SpriteOptions& o) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "|%g|%g,%g|", o.pixelsPerUnit, o.pivot.x, o.pivot.y);
    return ref + buf + o.name;
}

std::string DefaultName(const std::string& ref) {
    if (ref.starts_with("emoji:")) return ref.substr(6);
    return std::filesystem::path(ref).stem().string();
}

std::shared_ptr<Sprite::Data> Make(const std::string& ref, const SpriteOptions& o,
                                   Texture texture) {
    auto d = std::make_shared<Sprite::Data>();
    d->reference = ref;
    d->name = o.name.empty() ? DefaultName(ref) : o.name;
    d->texture = std::move(texture);
    d->pivot = o.pivot;
    d->ppu = o.pixelsPerUnit > 0 ? o.pixelsPerUnit : 100;
    d->vectorArt = EmojiArt(ref);
    return d;
}

// Decodes outside the lock so that two workers do not wait on each other's files.
std::shared_ptr<Sprite::Data> Fetch(const std::string& ref, const SpriteOptions& o) {
    const std::string key = CacheKey(ref, o);
    {
        std::lock_guard lock(cacheMutex);
        auto it = Cache().find(key);
        if (it != Cache().end()) return it->second;
    }
    Texture t =
        Texture::FromSurface(DecodeSprite(ref, o.pixelsPerUnit > 0 ? o.pixelsPerUnit : 100));
    if (!t) return nullptr;
    std::lock_guard lock(cacheMutex);
    auto& slot = Cache()[key];
    if (!slot) slot = Make(ref, o, std::move(t));
    return slot;
}

}  // namespace

Sprite Sprite::Load(const std::string& reference, const SpriteOptions& options) {
    Sprite s;
    s.data_ = Fetch(reference, options);
    return s;
}

void Sprite::Preload(const std::string& reference, const SpriteOptions& options) {
    Fetch(reference, options);
}

bool Sprite::IsCached(const std::string& reference, const SpriteOptions& options) {
    std::lock_guard lock(cacheMutex);
    return Cache().contains(CacheKey(reference, options));
}

Sprite Sprite::FromTexture(Texture texture, const SpriteOptions& options) {
    Sprite s;
    if (texture) s.data_ = Make("", options, std::move(texture));
    if (s.data_ && options.name.empty()) s.data_->name = "Texture";
    return s;
}

bool Sprite::IsReference(const std::string& text) {
    if (text.starts_with("emoji:")) return text.size() > 6;
    std::string ext = text.substr(text.find_last_of('.') + 1);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.find('.') != std::string::npos &&
           (ext == "png" || ext == "svg" || ext == "jpg" || ext == "jpeg");
}

void Sprite::ClearCache() {
    std::lock_guard lock(cacheMutex);
    Cache().clear();
    RasterCache::Clear();
}

const std::string& Sprite::Name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}
const std::string& Sprite::Reference() const {
    static const std::string none;
    return data_ ? data_->reference : none;
}
const Texture& Sprite::GetTexture() const {
    static const Texture none;
    return data_ ? data_->texture : none;
}
Vec2 Sprite::Pivot() const {
    return data_ ? data_->pivot : Vec2{0.5f, 0.5f};
}
float Sprite::PixelsPerUnit() const {
    return data_ ? data_->ppu : 100;
}
int Sprite::PixelWidth() const {
    return data_ ? data_->texture.Width() : 0;
}
int Sprite::PixelHeight() const {
    return data_ ? data_->texture.Height() : 0;
}
Vec2 Sprite::Size() const {
    return Vec2(PixelWidth(), PixelHeight()) / PixelsPerUnit();
}

Rect Sprite::LocalBounds() const {
    const Vec2 size = Size(), pivot = Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

const std::vector<Polygon>& Sprite::Outline() const {
    static const std::vector<Polygon> none;
    if (!data_) return none;
    std::call_once(data_->traced, [d = data_.get()] {
        const float w = static_cast<float>(d->texture.Width()),
                    h = static_cast<float>(d->texture.Height());
        d->outline = TraceAlpha(d->texture.Surface());
        for (Polygon& loop : d->outline)
            for (Vec2& p : loop)
                p = {(p.x - d->pivot.x * w) / d->ppu, ((h - p.y) - d->pivot.y * h) / d->ppu};
    });
    return data_->outline;
}

bool Sprite::OpaqueAt(Vec2 local) const {
    const SDL_Surface* s = data_ ? data_->texture.Surface() : nullptr;
    if (!s) return false;
    const int x = static_cast<int>(std::floor(local.x * data_->ppu + data_->pivot.x * s->w));
    const int y =
        s->h - 1 - static_cast<int>(std::floor(local.y * data_->ppu + data_->pivot.y * s->h));
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    return (reinterpret_cast<const Uint32*>(row)[x] >> 24) >= 64;
}

namespace {

using LookImage = SDL_Surface* (*)(const SDL_Surface*, const MaterialLook&, int*);
using LookTextures = std::map<std::string, std::pair<Texture, int>>;

// Rasters past this many pixels on a side cost more than a sharper edge is worth.
constexpr int kMaxRasterSide = 2048;

// A look's picture at the sprite's own size, made on first use and kept under the look's key.
Sprite::Picture OwnLookPicture(Sprite::Data* data, LookTextures Sprite::Data::*store,
                               LookImage make, const MaterialLook& look) {
    auto& kept = data->*store;
    auto it = kept.find(look.Key());
    if (it == kept.end()) {
        int p = 0;
        Texture t = Texture::FromSurface(make(data->texture.Surface(), look, &p));
        it = kept.emplace(look.Key(), std::make_pair(std::move(t), p)).first;
    }
    return {it->second.first, static_cast<float>(it->second.second)};
}

std::string RasterKey(const Sprite::Data& d, int level) {
    return Paths::Asset(d.vectorArt).string() + "@" + std::to_string(level);
}

int LevelOf(const Sprite::Data& d, float shown) {
    return d.vectorArt.empty() ? 1
                               : Sprite::RasterLevel(shown, d.texture.Width(), d.texture.Height());
}

}  // namespace

int Sprite::RasterLevel(float shown, int w, int h) {
    // A little past a step still draws from the smaller raster: rounding of scales and pixel
    // densities must not double a raster for a shown size of 1.01.
    constexpr float kSlack = 1.05f;
    int level = 1;
    while (shown > static_cast<float>(level) * kSlack &&
           std::max(w, h) * level * 2 <= kMaxRasterSide)
        level *= 2;
    return level;
}

Sprite::Picture Sprite::PictureFor(float shown) const {
    if (!data_) return {};
    const int level = LevelOf(*data_, shown);
    if (level == 1) return {data_->texture};
    RasterCache::Entry e = RasterCache::Get(
        RasterKey(*data_, level), [&](int*) { return DecodeEmojiArt(data_->vectorArt, level); });
    // An art file gone since load leaves the sprite its own picture.
    return {e.texture ? e.texture : data_->texture};
}

Sprite::Picture Sprite::LookPictureFor(const MaterialLook& look, bool baked, float shown) const {
    if (!data_ || look.look == Look::Plain) return {};
    const LookImage make = baked ? MakeBakedImage : MakeBorderImage;
    if (const int level = LevelOf(*data_, shown); level > 1) {
        // The look's widths are in sprite pixels, so they grow with the raster.
        MaterialLook scaled = look;
        scaled.border *= static_cast<float>(level);
        scaled.outline *= static_cast<float>(level);
        RasterCache::Entry e = RasterCache::Get(
            RasterKey(*data_, level) + (baked ? "/baked/" : "/border/") + look.Key(),
            [&](int* pad) -> SDL_Surface* {
                const Texture picture = PictureFor(shown).texture;
                return picture == data_->texture ? nullptr : make(picture.Surface(), scaled, pad);
            });
        if (e.texture) return {e.texture, static_cast<float>(e.pad) / static_cast<float>(level)};
    }
    return OwnLookPicture(data_.get(), baked ? &Data::baked : &Data::borders, make, look);
}

bool ParseSpriteReference(const Json& j, std::string& reference, SpriteOptions& options) {
    if (j.is_string()) {
        reference = j.get<std::string>();
        return !reference.empty();
    }
    if (!j.is_object()) return false;
    reference = j.value("path", std::string());
    if (j.contains("emoji")) reference = "emoji:" + j["emoji"].get<std::string>();
    options.name = j.value("name", std::string());
    options.pixelsPerUnit = j.value("pixelsPerUnit", options.pixelsPerUnit);
    if (j.contains("pivot"))
        options.pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
    return !reference.empty();
}

void FieldIO<Sprite>::Read(const Json& j, Sprite& s, LoadContext&) {
    s = Sprite{};
    std::string ref;
    SpriteOptions options;
    if (j.is_null() || !ParseSpriteReference(j, ref, options)) return;
    s = Sprite::Load(ref, options);
}

Json FieldIO<Sprite>::Write(const Sprite& s, WriteContext&) {
    if (!s || s.Reference().empty()) return nullptr;
    const SpriteOptions defaults;
    const bool plain = s.PixelsPerUnit() == defaults.pixelsPerUnit && s.Pivot() == defaults.pivot;
    if (plain && s.Name() == DefaultName(s.Reference())) return s.Reference();
    return Json{{"path", s.Reference()},
                {"name", s.Name()},
                {"pixelsPerUnit", s.PixelsPerUnit()},
                {"pivot", Json::array({s.Pivot().x, s.Pivot().y})}};
}

}  // namespace app
