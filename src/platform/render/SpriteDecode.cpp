#include "platform/render/SpriteDecode.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/text/FontFinder.h"

namespace app {
namespace {

// Density at which an SVG's own width and height in px give its size.
constexpr float kSvgBaseDensity = 100;

SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// The SVG's own size from its width/height attributes (or its viewBox).
bool SvgSize(const std::string& text, float& w, float& h) {
    std::smatch m;
    const std::regex svgTag(R"(<svg\b[^>]*>)");
    if (!std::regex_search(text, m, svgTag)) return false;
    const std::string tag = m.str();
    auto attr = [&](const char* name, float& out) {
        std::smatch a;
        if (std::regex_search(
                tag, a, std::regex(std::string("\\b") + name + R"(\s*=\s*["']\s*([0-9.]+))"))) {
            out = std::stof(a[1]);
            return true;
        }
        return false;
    };
    if (attr("width", w) && attr("height", h)) return true;
    std::smatch vb;
    if (std::regex_search(
            tag, vb,
            std::regex(
                R"(viewBox\s*=\s*["']\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))"))) {
        w = std::stof(vb[1]);
        h = std::stof(vb[2]);
        return true;
    }
    return false;
}

SDL_Surface* DecodeSvg(const std::string& path, float ppu) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot load image " + path + ": no such file");
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    float w = 0, h = 0;
    int pw = 0, ph = 0;
    if (SvgSize(text, w, h)) {
        pw = std::max(1, static_cast<int>(std::lround(w * ppu / kSvgBaseDensity)));
        ph = std::max(1, static_cast<int>(std::lround(h * ppu / kSvgBaseDensity)));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, pw, ph);
    SDL_RWclose(rw);
    if (!s) Log::Error("Cannot load image " + path + ": " + IMG_GetError());
    return ToArgb(s);
}

SDL_Surface* DecodeEmoji(const std::string& glyph) {
    std::lock_guard lock(TextLock());
    TTF_Font* font = FontFinder::Emoji();
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, glyph.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Error("Cannot draw the emoji " + glyph + ": " + TTF_GetError());
        return nullptr;
    }
    // The font has one bitmap strike (136x128 per glyph); like a PNG, the sprite's density
    // then sets its size in the world.
    return ToArgb(s);
}

}  // namespace

SDL_Surface* DecodeSprite(const std::string& reference, float ppu) {
    if (reference.starts_with("emoji:")) return DecodeEmoji(reference.substr(6));
    const std::string path = Paths::Asset(reference).string();
    std::string ext = reference.substr(reference.find_last_of('.') + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == "svg") return DecodeSvg(path, ppu);
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) Log::Error("Cannot load image " + path + ": " + IMG_GetError());
    return ToArgb(s);
}

}  // namespace app
