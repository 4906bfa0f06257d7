/*
 * Sets styled runs into lines and draws them on one transparent surface. Split cuts the runs into
 * pieces, RenderTextBlock measures these and fills lines greedily up to the maximum width, then
 * trims trailing spaces and sums up the block's size. Drawing comes last, as alignment needs the
 * widest line and the baseline needs each line's largest ascent. Pieces refer to runs by index and
 * lines refer to pieces by index, so neither list may be reordered in between.
 */
#include "platform/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/text/FontFinder.h"
#include "platform/text/LineBreaks.h"
#include "platform/text/Utf8.h"

namespace app {
namespace {

// The smallest unit that moves to another line whole. `style` is the index of the run it came
// from, not a style itself.
struct Piece {
    std::string text;
    size_t style;
    int width = 0;
    bool space = false, lineBreak = false;
};

// A line being filled. `pieces` holds indices into the piece list; the width so far is
// `closedWidth` plus the measured width of `open`.
struct Line {
    std::vector<size_t> pieces;
    int width = 0, ascent = 0, height = 0;
    // The line is measured whole per style, not piece by piece: a bold face is widened per
    // rendered string, so a sum of pieces overstates the line and wraps it too early.
    int closedWidth = 0;  ///< earlier style groups
    std::string open;     ///< text of the last style group
    size_t openStyle = 0;
};

// Rounds to whole pixels and keeps at least 1: size 36 at scale 0.5 gives 18, size 0.3 at scale 1
// gives 1 rather than 0.
int PixelSize(const TextStyle& st, float scale) {
    return std::max(1, static_cast<int>(std::lround(st.size * scale)));
}

// Sets bold or normal on each call, whatever style the font was left in. Measuring and drawing
// both come through here, so widths match the drawn glyphs.
TTF_Font* Use(const TextStyle& st, float scale, bool latin) {
    TTF_Font* f = latin ? FontFinder::Latin(PixelSize(st, scale))
                        : FontFinder::Interface(PixelSize(st, scale));
    if (f) TTF_SetFontStyle(f, st.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return f;
}

int Measure(TTF_Font* f, const std::string& text) {
    int w = 0, h = 0;
    if (!text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return w;
}

// Pieces are the stretches between the places where the Unicode line-breaking rules allow a
// break; spaces and line breaks are pieces of their own.
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    std::string all;
    // The run index of each byte of `all`. The runs are joined first so that the break rules also
    // see the characters on both sides of a run boundary.
    std::vector<size_t> runOf;
    for (size_t r = 0; r < runs.size(); ++r) {
        all += runs[r].text;
        runOf.insert(runOf.end(), runs[r].text.size(), r);
    }
    const std::vector<char> breaks = LineBreakOpportunities(all);
    std::vector<Piece> out;
    bool open = false;
    for (size_t i = 0; i < all.size();) {
        const Utf8Step step = DecodeUtf8(all, i);
        const char32_t c = step.codePoint;
        const size_t n = step.length;
        const size_t r = runOf[i];
        // Break entries are per byte; the one at the character's last byte tells whether a line
        // may end after it.
        const bool mayBreakAfter = breaks[i + n - 1] != kNoBreak;
        const std::string ch = all.substr(i, n);
        i += n;
        if (c == '\n') {
            out.push_back({"", r, 0, false, true});
            open = false;
        } else if (c == ' ' || c == '\t') {
            // A tab becomes one space.
            out.push_back({" ", r, 0, true, false});
            open = false;
        } else {
            // A piece has one run index, so a change of run starts a new piece even where no break
            // is allowed. With `open` false at the start, back() is not reached on an empty list.
            if (!open || out.back().style != r) out.push_back({"", r});
            out.back().text += ch;
            open = !mayBreakAfter;
        }
    }
    return out;
}

// Keeps the more opaque pixel, so neighbouring pieces never darken each other's edges.
void Compose(SDL_Surface* dst, SDL_Surface* src, int x0, int y0) {
    for (int y = 0; y < src->h; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dst->h) continue;
        // The pitch counts bytes and may exceed four per pixel of width, so rows are stepped in
        // bytes before the cast.
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                        static_cast<ptrdiff_t>(y) * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                            static_cast<ptrdiff_t>(dy) * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst->w) continue;
            // The top byte of ARGB8888 is alpha. A pixel of alpha 0x40 leaves one of 0x90 in
            // place, and a fully transparent one writes nothing.
            if ((s[x] >> 24) > (d[dx] >> 24)) d[dx] = s[x];
        }
    }
}

}  // namespace

SDL_Surface* RenderTextBlock(const std::vector<TextRun>& runs, const TextBlockOptions& o,
                             SDL_Point* size) {
    // Held for the whole call, since Use changes the style on the font object and the later
    // measuring and drawing depend on it.
    std::lock_guard lock(TextLock());
    if (size) *size = {0, 0};
    if (runs.empty() || !FontFinder::Interface(16)) return nullptr;
    // A text the Latin font draws whole is set in it; any other in the interface font.
    std::string all;
    for (const TextRun& r : runs) all += r.text;
    const bool latin = FontFinder::LatinCovers(all);
    // Hides the function of the same name to fix the choice of font for the whole block.
    auto Use = [&](const TextStyle& st, float scale) { return app::Use(st, scale, latin); };
    std::vector<Piece> pieces = Split(runs);
    for (Piece& p : pieces)
        if (!p.lineBreak) p.width = Measure(Use(runs[p.style].style, o.scale), p.text);

    std::vector<Line> lines(1);
    // Raises the line's ascent and height to fit a style; the tallest style on the line decides. A
    // line skip of 40 at spacing 1.25 gives 50.
    auto grow = [&](Line& l, size_t style) {
        TTF_Font* f = Use(runs[style].style, o.scale);
        l.ascent = std::max(l.ascent, TTF_FontAscent(f));
        l.height =
            std::max(l.height, static_cast<int>(std::lround(TTF_FontLineSkip(f) * o.lineSpacing)));
    };
    auto measure = [&](const std::string& text, size_t style) {
        return Measure(Use(runs[style].style, o.scale), text);
    };
    // The width of `l` with piece `p` appended.
    auto widthWith = [&](const Line& l, const Piece& p) {
        if (l.pieces.empty()) return p.width;
        // The open text and the piece are measured as one string. For another style the open group
        // is measured alone: 50 closed, 20 open and a piece of 12 give 82.
        if (p.style == l.openStyle) return l.closedWidth + measure(l.open + p.text, p.style);
        return l.closedWidth + measure(l.open, l.openStyle) + p.width;
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        Line* line = &lines.back();
        if (p.lineBreak) {
            // Gives a blank line the height of the style its line break is written in.
            grow(*line, p.style);
            lines.emplace_back();
            continue;
        }
        int width = widthWith(*line, p);
        // A piece wider than the limit stays on a line of its own, as an empty line takes whatever
        // comes. Half a pixel is tolerated: with a limit of 99.6, a width of 100 fits and 101
        // wraps.
        if (o.maxWidth > 0 && !line->pieces.empty() && width > o.maxWidth + 0.5f) {
            lines.emplace_back();
            line = &lines.back();
            if (p.space) continue;  // a wrapped line does not start with a space
            width = p.width;
        }
        // Must come after widthWith, which still needs the old open group, and before the new text
        // is appended.
        if (!line->pieces.empty() && p.style != line->openStyle) {
            line->closedWidth += measure(line->open, line->openStyle);
            line->open.clear();
        }
        line->open += p.text;
        line->openStyle = p.style;
        line->pieces.push_back(i);
        line->width = width;
        grow(*line, p.style);
    }
    // Trailing spaces take no room at the end of a line.
    for (Line& l : lines) {
        bool trimmed = false;
        while (!l.pieces.empty() && pieces[l.pieces.back()].space)
            l.pieces.pop_back(), trimmed = true;
        if (!trimmed) continue;
        // The width was measured over joined strings, so the spaces' own widths cannot simply be
        // subtracted; what is left is measured again by style.
        l.width = 0;
        for (size_t k = 0; k < l.pieces.size();) {
            const size_t style = pieces[l.pieces[k]].style;
            std::string text;
            for (; k < l.pieces.size() && pieces[l.pieces[k]].style == style; ++k)
                text += pieces[l.pieces[k]].text;
            l.width += measure(text, style);
        }
    }
    // Drops the line opened by a final line break or a wrapped-away space: "a\n" has one line,
    // "a\n\n" two.
    if (lines.back().pieces.empty() && lines.back().height == 0 && lines.size() > 1)
        lines.pop_back();

    int width = 0, height = 0;
    for (const Line& l : lines) width = std::max(width, l.width), height += l.height;
    // Set before the early return, so measuring alone still reports the size.
    if (size) *size = {width, height};
    if (width <= 0 || height <= 0 || o.measureOnly) return nullptr;

    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    int y = 0;
    for (const Line& l : lines) {
        // The room left beside the line: in a block of 200 a line of 150 starts at 25 when centred
        // and at 50 when right-aligned.
        const float free = static_cast<float>(width - l.width);
        int x = static_cast<int>(o.align == TextHAlign::Center  ? free / 2
                                 : o.align == TextHAlign::Right ? free
                                                                : 0);
        for (size_t k = 0; k < l.pieces.size();) {
            // One render per run of pieces in the same style keeps the font's kerning.
            const size_t style = pieces[l.pieces[k]].style;
            std::string text;
            for (; k < l.pieces.size() && pieces[l.pieces[k]].style == style; ++k)
                text += pieces[l.pieces[k]].text;
            const TextStyle& st = runs[style].style;
            TTF_Font* f = Use(st, o.scale);
            const int w = Measure(f, text);
            auto byte = [](float v) {
                return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
            };
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(
                    f, text.c_str(),
                    {byte(st.color.r), byte(st.color.g), byte(st.color.b), byte(st.color.a)})) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                if (argb) {
                    // Puts all styles on one baseline: with a line ascent of 40, a font of ascent
                    // 25 is drawn 15 pixels lower.
                    Compose(out, argb, x, y + l.ascent - TTF_FontAscent(f));
                    SDL_FreeSurface(argb);
                }
            }
            // Advances by the measured width even if the render failed, so later groups keep their
            // place.
            x += w;
        }
        y += l.height;
    }
    // The caller owns the surface and must free it.
    return out;
}

}  // namespace app
