/*
 * Chooses the font files for interface, Latin and emoji text and keeps one opened SDL_ttf font for
 * each. The choice and the opened font are cached apart: an unset optional means not yet looked
 * up, while an empty FontFile means looked up and none found, so a failed search is not repeated.
 * Interface, Latin and Emoji find the file when first needed and open it. Changing the sample or
 * the Latin family goes through Reset, which drops all of this state. Reset takes TextLock itself,
 * so neither it nor the two setters may be called with the lock held.
 */
#include "platform/text/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace app {
namespace {

// A sample of the interface's own texts, handed in by the program: the chosen font must draw
// all of it, and fontconfig ranks fonts by closeness to its language.
struct Sample {
    std::string text;
    std::string lang;
};
Sample& InterfaceSample() {
    static Sample sample;
    return sample;
}
// The emoji font has one bitmap strike; this size asks for it.
constexpr int kEmojiPointSize = 109;

std::optional<FontFile> interfaceFont, emojiFont, latinFont;
TTF_Font* interfaceTtf = nullptr;
int interfaceSize = 0;
TTF_Font* emojiTtf = nullptr;
// Set by the program before main (a static initialiser), hence a function's static.
std::string& LatinFamily() {
    static std::string family;
    return family;
}
FcCharSet* latinChars = nullptr;
TTF_Font* latinTtf = nullptr;
int latinSize = 0;

// One opened font per file, resized to the size asked for.
TTF_Font* Sized(TTF_Font*& ttf, int& size, const FontFile& f, int pixelSize) {
    // f is read only while nothing is open, so callers pass an empty FontFile once the font is
    // there.
    if (!ttf) {
        if (!f) return nullptr;
        ttf = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
        if (!ttf) {
            Log::Error("Cannot open the font " + f.path + ": " + TTF_GetError());
            return nullptr;
        }
        size = pixelSize;
    }
    // A font opened at 16 and asked for at 24 is resized and size becomes 24; a second request for
    // 24 changes nothing. If resizing fails, size keeps the old value and the next call tries
    // again.
    if (size != pixelSize && TTF_SetFontSize(ttf, pixelSize) == 0) size = pixelSize;
    return ttf;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return false;
    }
    return true;
}

// The caller destroys the returned set. Decoding advances by the bytes each character takes, two
// for é, and stops at the first malformed sequence, so the set then holds only the characters
// before it.
FcCharSet* CharSetOf(const std::string& utf8) {
    FcCharSet* set = FcCharSetCreate();
    const auto* p = reinterpret_cast<const FcChar8*>(utf8.data());
    int left = static_cast<int>(utf8.size());
    while (left > 0) {
        FcChar32 c = 0;
        const int n = FcUtf8ToUcs4(p, &c, left);
        if (n <= 0) break;
        FcCharSetAddChar(set, c);
        p += n;
        left -= n;
    }
    return set;
}

// The path is copied out of the pattern, which owns the string, so the result stays valid once the
// pattern is destroyed. A pattern without an index gives face 0.
FontFile FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return {};
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::mutex& TextLock() {
    static std::mutex m;
    return m;
}

// Passing FcFalse to FcFontSort keeps fonts that add no character to those ranked before them;
// trimming could drop the one font that covers the whole text by itself. An empty text is covered
// by the first font that lists a character set.
FontFile FontFinder::FontCovering(const std::string& utf8, const std::string& lang) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcCharSet* wanted = CharSetOf(utf8);
    FcResult result;
    // Sorted by closeness to lang: the first that covers the text wins (a plain match may
    // return a Latin-only font).
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FontFile found;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        // cs belongs to the font's pattern and goes with the font set, so it is not destroyed
        // here.
        FcCharSet* cs = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch) continue;
        if (FcCharSetIsSubset(wanted, cs)) found = FileOf(set->fonts[i]);
    }
    if (set) FcFontSetDestroy(set);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return found;
}

bool FontFinder::Covers(const FontFile& font, const std::string& utf8) {
    if (!font || !FcInit()) return false;
    int count = 0;
    FcBlanks* blanks = nullptr;
    // Reads the file itself, so the font need not be installed; an unreadable file gives null.
    FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(font.path.c_str()),
                                      font.index, blanks, &count);
    if (!face) return false;
    FcCharSet* cs = nullptr;
    FcCharSet* wanted = CharSetOf(utf8);
    const bool ok = FcPatternGetCharSet(face, FC_CHARSET, 0, &cs) == FcResultMatch &&
                    FcCharSetIsSubset(wanted, cs);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(face);
    return ok;
}

FontFile FontFinder::InterfaceFont() {
    if (interfaceFont) return *interfaceFont;
    const std::string configured = Settings::GetString("font_file", "");
    if (!configured.empty()) {
        FontFile f{configured, Settings::GetInt("font_index", 0)};
        if (Covers(f, InterfaceSample().text)) {
            interfaceFont = f;
            return f;
        }
        Log::Error("The font file " + configured +
                   " cannot draw the interface text; looking for another");
    }
    // Stored even when empty, so the search and its error message happen once until Reset. A
    // changed setting is likewise noticed only after Reset.
    interfaceFont = FontCovering(InterfaceSample().text, InterfaceSample().lang);
    if (!*interfaceFont) Log::Error("No installed font can draw the interface text");
    return *interfaceFont;
}

FontFile FontFinder::EmojiFont() {
    if (emojiFont) return *emojiFont;
    // Recorded first as none found, so each return below leaves an answer in the cache.
    emojiFont = FontFile{};
    if (!FcInit()) return *emojiFont;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Color Emoji"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcBool color = FcFalse;
        FcPatternGetBool(match, FC_COLOR, 0, &color);
        // FcFontMatch always answers; only a colour font of that family will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == "Noto Color Emoji")
            emojiFont = FileOf(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (!*emojiFont) Log::Error("The colour emoji font Noto Color Emoji is not installed");
    return *emojiFont;
}

TTF_Font* FontFinder::Interface(int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    // Sizes below 1 become 1. The one font is shared, so a later call with another size also
    // changes the font an earlier caller still holds.
    return Sized(interfaceTtf, interfaceSize, interfaceTtf ? FontFile{} : InterfaceFont(),
                 std::max(1, pixelSize));
}

TTF_Font* FontFinder::Latin(int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    return Sized(latinTtf, latinSize, latinTtf ? FontFile{} : LatinFont(), std::max(1, pixelSize));
}

void FontFinder::SetLatinFamily(std::string family) {
    // An unchanged family keeps the opened fonts.
    if (family == LatinFamily()) return;
    LatinFamily() = std::move(family);
    Reset();
}

FontFile FontFinder::LatinFont() {
    if (latinFont) return *latinFont;
    latinFont = FontFile{};
    const std::string& wanted = LatinFamily();
    if (wanted.empty() || !FcInit()) return *latinFont;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* family = nullptr;
        FcCharSet* chars = nullptr;
        // FcFontMatch always answers; only that family will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            wanted == reinterpret_cast<const char*>(family) &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch) {
            latinFont = FileOf(match);
            // chars belongs to match; the copy keeps the set alive after match is destroyed, until
            // Reset releases it.
            latinChars = FcCharSetCopy(chars);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return *latinFont;
}

bool FontFinder::LatinCovers(const std::string& utf8) {
    // LatinFont must be called first, since it fills latinChars.
    if (!LatinFont() || !latinChars) return false;
    FcCharSet* wanted = CharSetOf(utf8);
    const bool covered = FcCharSetIsSubset(wanted, latinChars);
    FcCharSetDestroy(wanted);
    return covered;
}

TTF_Font* FontFinder::Emoji() {
    if (emojiTtf || !EnsureTtf()) return emojiTtf;
    const FontFile f = EmojiFont();
    if (!f) return nullptr;
    emojiTtf = TTF_OpenFontIndex(f.path.c_str(), kEmojiPointSize, f.index);
    if (!emojiTtf) Log::Error("Cannot open the font " + f.path + ": " + TTF_GetError());
    return emojiTtf;
}

void FontFinder::SetInterfaceSample(std::string utf8, std::string lang) {
    Sample& s = InterfaceSample();
    if (s.text == utf8 && s.lang == lang) return;
    s = {std::move(utf8), std::move(lang)};
    Reset();
}

void FontFinder::Reset() {
    // Closing under the lock keeps fonts from going away while another thread draws with them;
    // pointers handed out before are invalid afterwards.
    std::lock_guard lock(TextLock());
    if (interfaceTtf) TTF_CloseFont(interfaceTtf);
    if (emojiTtf) TTF_CloseFont(emojiTtf);
    if (latinTtf) TTF_CloseFont(latinTtf);
    interfaceTtf = emojiTtf = latinTtf = nullptr;
    interfaceSize = latinSize = 0;
    interfaceFont.reset();
    emojiFont.reset();
    latinFont.reset();
    if (latinChars) FcCharSetDestroy(latinChars);
    latinChars = nullptr;
}

}  // namespace app
