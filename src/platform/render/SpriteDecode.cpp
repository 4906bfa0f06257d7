/*
 * Turns sprite references into surfaces that the caller owns, or null on failure. An emoji is
 * drawn from its SVG in the art folder when there is one, else from the font's glyph; an SVG file
 * is read as text, measured and rasterised; other files go through SDL_image. Sprite loading also
 * uses the steps singly: ReadSvg to learn a size before drawing, DecodeEmojiArt for larger levels.
 * The art folder and the text code have separate locks, which are not held together here.
 */
#include "platform/render/SpriteDecode.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/SvgRaster.h"
#include "platform/text/FontFinder.h"

namespace app {
namespace {

// Density at which an SVG's own width and height in px give its size.
constexpr float kSvgBaseDensity = 100;

// Takes ownership of `s`: it comes back as it is, or is freed once converted, even when the
// conversion fails and gives null. A null input passes through, so callers can wrap a load
// directly.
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
    // Both attributes are needed; with only one, the viewBox sets both sides. A viewBox of "0 0 24
    // 16" gives 24 by 16.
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

// The colour emoji font's glyph box; its art fills the middle kGlyphArt x kGlyphArt.
constexpr int kGlyphWidth = 136, kGlyphHeight = 128, kGlyphArt = 128;

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot load image " + path + ": no such file");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

std::mutex artFolderMutex;
std::string& ArtFolder() {
    static std::string folder;
    return folder;
}

// The sheet's name of a glyph: its code points (UTF-8 decoded) without FE0F.
std::string CodePoints(const std::string& glyph) {
    std::string name;
    for (size_t i = 0; i < glyph.size();) {
        const auto lead = static_cast<unsigned char>(glyph[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The shift leaves the lead byte's payload bits. For F0 9F 90 B6, `extra` is 3 and the
        // mask 0x07, so the lead gives 0 and the next three bytes add six bits each: 1F436. The
        // loop's bound keeps a glyph cut short from being read past its end.
        unsigned cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < glyph.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(glyph[i + k]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        // Skipped before the name grows, so no stray dash is left: 2764 FE0F gives "2764".
        if (cp == 0xFE0F) continue;
        char hex[16];
        std::snprintf(hex, sizeof hex, "%s%04X", name.empty() ? "" : "-", cp);
        name += hex;
    }
    return name;
}

SDL_Surface* DecodeEmoji(const std::string& glyph) {
    // Held from the font lookup to the end of the drawing, since sprites may be decoded on several
    // threads.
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

void SetEmojiArtFolder(const std::string& folder) {
    std::lock_guard lock(artFolderMutex);
    ArtFolder() = folder;
}

// Gives the path as DecodeEmojiArt expects it, not yet resolved by Paths::Asset; empty sends
// DecodeSprite to the font's glyph. The folder is copied under the lock so that the disk is
// checked outside it, and the error code makes a failed check count as no art instead of throwing.
std::string EmojiArt(const std::string& reference) {
    if (!reference.starts_with("emoji:")) return {};
    std::string folder;
    {
        std::lock_guard lock(artFolderMutex);
        folder = ArtFolder();
    }
    if (folder.empty()) return {};
    const std::string path = folder + "/" + CodePoints(reference.substr(6)) + ".svg";
    std::error_code ec;
    return std::filesystem::is_regular_file(Paths::Asset(path), ec) ? path : std::string();
}

// Keeps the proportions of the font's glyph box at each level, so art and glyph give sprites of
// the same shape. At level 2 the box is 272x256 and the 256x256 art starts at x 8, y 0; the side
// columns stay transparent.
SDL_Surface* DecodeEmojiArt(const std::string& artPath, int level) {
    const std::string path = Paths::Asset(artPath).string();
    std::string text;
    if (!ReadText(path, text)) return nullptr;
    SDL_Surface* art = RasterSvg(text, kGlyphArt * level, kGlyphArt * level);
    SDL_Surface* out =
        art ? SDL_CreateRGBSurfaceWithFormat(0, kGlyphWidth * level, kGlyphHeight * level, 32,
                                             SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    if (!out) {
        Log::Error("Cannot load image " + path + ": " + (art ? SDL_GetError() : IMG_GetError()));
        SDL_FreeSurface(art);
        return nullptr;
    }
    // Copies colour and alpha as they are; blending onto the empty surface would darken
    // half-transparent edges.
    SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_NONE);
    SDL_Rect at{(kGlyphWidth - kGlyphArt) / 2 * level, (kGlyphHeight - kGlyphArt) / 2 * level,
                art->w, art->h};
    SDL_BlitSurface(art, nullptr, out, &at);
    SDL_FreeSurface(art);
    return out;
}

// Scales the file's own size by density: 300x150 at 200 pixels per unit gives 600x300, and no side
// rounds below 1. A file that states no size still returns true, with `w` and `h` left at 0, so
// callers must expect zeros.
bool ReadSvg(const std::string& reference, float ppu, std::string& text, int& w, int& h) {
    if (!ReadText(Paths::Asset(reference).string(), text)) return false;
    float sw = 0, sh = 0;
    w = h = 0;
    if (SvgSize(text, sw, sh)) {
        w = std::max(1, static_cast<int>(std::lround(sw * ppu / kSvgBaseDensity)));
        h = std::max(1, static_cast<int>(std::lround(sh * ppu / kSvgBaseDensity)));
    }
    return true;
}

SDL_Surface* DecodeSprite(const std::string& reference, float ppu) {
    if (reference.starts_with("emoji:")) {
        const std::string art = EmojiArt(reference);
        // Art that is found but cannot be drawn gives null; the glyph is not tried then. `ppu`
        // plays no part for emoji or bitmaps, which keep their own pixels.
        return art.empty() ? DecodeEmoji(reference.substr(6)) : DecodeEmojiArt(art, 1);
    }
    const std::string path = Paths::Asset(reference).string();
    std::string ext = reference.substr(reference.find_last_of('.') + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == "svg") {
        std::string text;
        int w = 0, h = 0;
        if (!ReadSvg(reference, ppu, text, w, h)) return nullptr;
        SDL_Surface* s = RasterSvg(text, w, h);
        if (!s) Log::Error("Cannot load image " + path + ": " + IMG_GetError());
        return s;
    }
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) Log::Error("Cannot load image " + path + ": " + IMG_GetError());
    return ToArgb(s);
}

}  // namespace app
