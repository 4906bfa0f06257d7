#pragma once
// Fonts found through fontconfig, opened once with SDL2_ttf and shared. SDL2_ttf and FreeType
// are not safe to use from two threads at once: hold TextLock() around every TTF_ call.
#include <SDL_ttf.h>

#include <mutex>
#include <string>

namespace app {

struct FontFile {
    std::string path;
    int index = 0;  ///< face in a collection (.ttc)
    explicit operator bool() const { return !path.empty(); }
};

class FontFinder {
  public:
    /// The font for interface text: the setting "font_file" (with "font_index") when it draws
    /// the interface sample, otherwise the fontconfig match for the sample's language that
    /// covers the sample.
    static FontFile InterfaceFont();
    /// The program's sample of its interface texts and their language ("en", "de"); a new
    /// sample forgets the font chosen for the old one.
    static void SetInterfaceSample(std::string utf8, std::string lang);
    /// The family for texts written wholly in letters it draws (Latin ones, for a program whose
    /// own texts are Chinese); empty, or not installed: every text in the interface font.
    static void SetLatinFamily(std::string family);
    /// The installed font of that very family; empty when there is none.
    static FontFile LatinFont();
    /// True when the Latin font draws every character of `utf8`, so it sets the text.
    static bool LatinCovers(const std::string& utf8);
    /// The colour emoji font ("Noto Color Emoji"); empty when it is not installed.
    static FontFile EmojiFont();
    /// The first installed font whose character set covers all of `utf8`; empty when none does.
    static FontFile FontCovering(const std::string& utf8, const std::string& lang);
    /// True when the font file's face covers every character of `utf8`.
    static bool Covers(const FontFile& font, const std::string& utf8);

    /// The interface font at a pixel size (opened once, resized as needed). Caller holds TextLock.
    static TTF_Font* Interface(int pixelSize);
    /// The Latin font at a pixel size (opened once, resized as needed). Caller holds TextLock.
    static TTF_Font* Latin(int pixelSize);
    /// The emoji font at its one bitmap size. Caller holds TextLock.
    static TTF_Font* Emoji();
    /// Forgets the fonts found and opened (tests that change the setting).
    static void Reset();
};

std::mutex& TextLock();

}  // namespace app
