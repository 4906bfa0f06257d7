#pragma once
// The one lookup of shown texts, with gettext's conventions: the original text is the key, a
// catalogue <folder>/<language>/LC_MESSAGES/<domain>.mo holds the translations, and a text
// without one is shown as it is. The program names the domain, the folder and the language.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {

/// Marks a text for the extraction of the catalogue template without translating it (for
/// constants that are translated where they are shown).
constexpr const char* N_(const char* text) {
    return text;
}

class Translation {
  public:
    /// Loads the catalogue of `language`; with none found every text stays as it is. Returns
    /// whether a catalogue was found. Every listener runs afterwards, to redraw its texts.
    static bool Use(const std::string& domain, const std::filesystem::path& folder,
                    const std::string& language);
    /// Back to no catalogue (tests).
    static void Reset();
    /// The language last asked for; empty before any.
    static const std::string& Language();
    /// The text as the chosen language shows it.
    static std::string Of(const std::string& original);
    /// Runs after every change of language; the returned number removes it.
    static int OnChange(std::function<void()> listener);
    static void RemoveListener(int id);
};

/// The desktop's preferred languages, best first, as gettext reads them: the list in LANGUAGE,
/// else the first set of LC_ALL, LC_MESSAGES and LANG. Codeset and modifier are dropped
/// ("zh_CN.UTF-8" gives "zh_CN"); "C" and "POSIX" name no language.
std::vector<std::string> DesktopLanguages();

}  // namespace app
