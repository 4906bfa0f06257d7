#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/BorderImage.h"
#include "platform/render/Material.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SpriteDecode.h"
#include "platform/render/SvgRaster.h"

namespace app {

struct Sprite::Data {
    std::string name, reference;
    std::string vectorArt;  ///< the SVG that larger rasters are made from; empty for none
    /// A large SVG file's text: its pictures are drawn when first asked for, at the size shown.
    std::string svg;
    std::once_flag drawn;
    Texture texture;  ///< for a large SVG file, its own size drawn on first use (Base)
    int width = 0, height = 0;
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
    d->width = texture.Width();
    d->height = texture.Height();
    d->texture = std::move(texture);
    d->pivot = o.pivot;
    d->ppu = o.pixelsPerUnit > 0 ? o.pixelsPerUnit : 100;
    d->vectorArt = EmojiArt(ref);
    return d;
}

// An SVG file with more pixels on a side than this (a background) is drawn at the size it is
// shown, which is often much smaller (a chooser's card); smaller art is drawn once at load.
constexpr int kShrinkableSide = 512;

bool IsSvgFile(const std::string& ref) {
    return !ref.starts_with("emoji:") && ref.size() > 4 &&
           SDL_strcasecmp(ref.c_str() + ref.size() - 4, ".svg") == 0;
}

std::shared_ptr<Sprite::Data> Decode(const std::string& ref, const SpriteOptions& o) {
    const float ppu = o.pixelsPerUnit > 0 ? o.pixelsPerUnit : 100;
    if (!IsSvgFile(ref)) {
        Texture t = Texture::FromSurface(DecodeSprite(ref, ppu));
        return t ? Make(ref, o, std::move(t)) : nullptr;
    }
    std::string text;
    int w = 0, h = 0;
    if (!ReadSvg(ref, ppu, text, w, h)) return nullptr;
    if (std::max(w, h) > kShrinkableSide) {
        auto d = Make(ref, o, {});
        d->svg = std::move(text);
        d->width = w;
        d->height = h;
        return d;
    }
    Texture t = Texture::FromSurface(RasterSvg(text, w, h));
    if (!t) Log::Error("Cannot load image " + Paths::Asset(ref).string() + ": " + IMG_GetError());
    return t ? Make(ref, o, std::move(t)) : nullptr;
}

// Decodes outside the lock so that two workers do not wait on each other's files.
std::shared_ptr<Sprite::Data> Fetch(const std::string& ref, const SpriteOptions& o) {
    const std::string key = CacheKey(ref, o);
    {
        std::lock_guard lock(cacheMutex);
        auto it = Cache().find(key);
        if (it != Cache().end()) return it->second;
    }
    std::shared_ptr<Sprite::Data> made = Decode(ref, o);
    if (!made) return nullptr;
    std::lock_guard lock(cacheMutex);
    auto& slot = Cache()[key];
    if (!slot) slot = std::move(made);
    return slot;
}

// The sprite's picture at its own size; a large SVG file's is drawn on first use.
const Texture& Base(Sprite::Data& d) {
    if (!d.svg.empty())
        std::call_once(d.drawn, [&d] {
            d.texture = Texture::FromSurface(RasterSvg(d.svg, d.width, d.height));
            if (!d.texture)
                Log::Error("Cannot load image " + Paths::Asset(d.reference).string() + ": " +
                           IMG_GetError());
        });
    return d.texture;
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
    return data_ ? Base(*data_) : none;
}
Vec2 Sprite::Pivot() const {
    return data_ ? data_->pivot : Vec2{0.5f, 0.5f};
}
float Sprite::PixelsPerUnit() const {
    return data_ ? data_->ppu : 100;
}
int Sprite::PixelWidth() const {
    return data_ ? data_->width : 0;
}
int Sprite::PixelHeight() const {
    return data_ ? data_->height : 0;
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
        const float w = static_cast<float>(d->width), h = static_cast<float>(d->height);
        d->outline = TraceAlpha(Base(*d).Surface());
        for (Polygon& loop : d->outline)
            for (Vec2& p : loop)
                p = {(p.x - d->pivot.x * w) / d->ppu, ((h - p.y) - d->pivot.y * h) / d->ppu};
    });
    return data_->outline;
}

bool Sprite::OpaqueAt(Vec2 local) const {
    const SDL_Surface* s = data_ ? Base(*data_).Surface() : nullptr;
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
        Texture t = Texture::FromSurface(make(Base(*data).Surface(), look, &p));
        it = kept.emplace(look.Key(), std::make_pair(std::move(t), p)).first;
    }
    return {it->second.first, static_cast<float>(it->second.second)};
}

// A large SVG file's rasters are named by their size: sprites of one file at other densities
// share them.
std::string SvgKey(const Sprite::Data& d, int w, int h) {
    return Paths::Asset(d.reference).string() + "@" + std::to_string(w) + "x" + std::to_string(h);
}

std::string RasterKey(const Sprite::Data& d, int level) {
    if (!d.svg.empty()) return SvgKey(d, d.width * level, d.height * level);
    return Paths::Asset(d.vectorArt).string() + "@" + std::to_string(level);
}

int LevelOf(const Sprite::Data& d, float shown) {
    return d.vectorArt.empty() && d.svg.empty() ? 1 : Sprite::RasterLevel(shown, d.width, d.height);
}

// A large SVG file shown smaller than its size is drawn at the nearest of these steps at or
// above the size shown (a quarter of an octave apart, as in RasterLevel a little past one
// still counts), down to an eighth: a picture shown at a fifth of its size costs a
// twenty-fifth of the pixels.
float ShrunkScale(const Sprite::Data& d, float shown) {
    constexpr float kSlack = 1.05f;
    constexpr int kSteps = 12;
    float scale = 1;
    if (d.svg.empty()) return scale;
    for (int k = 1; k <= kSteps; ++k) {
        const float next = std::exp2(-static_cast<float>(k) / 4);
        if (next * kSlack < shown) break;
        scale = next;
    }
    return scale;
}

// A picture drawn at `scale` times a large SVG file's size, kept with the other rasters.
Texture ShrunkPicture(const Sprite::Data& d, float scale) {
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.height) * scale)));
    return RasterCache::Get(SvgKey(d, w, h), [&](int*) { return RasterSvg(d.svg, w, h); }).texture;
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
    if (const float scale = ShrunkScale(*data_, shown); scale < 1)
        if (Texture t = ShrunkPicture(*data_, scale)) return {t};
    const int level = LevelOf(*data_, shown);
    if (level == 1) return {Base(*data_)};
    RasterCache::Entry e = RasterCache::Get(RasterKey(*data_, level), [&](int*) {
        if (!data_->svg.empty())
            return RasterSvg(data_->svg, data_->width * level, data_->height * level);
        return DecodeEmojiArt(data_->vectorArt, level);
    });
    // An art file gone since load leaves the sprite its own picture.
    return {e.texture ? e.texture : Base(*data_)};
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
                return picture == Base(*data_) ? nullptr : make(picture.Surface(), scaled, pad);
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
