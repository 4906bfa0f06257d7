#pragma once
// The languages the game ships: Chinese, the language its texts are written in, and English.
// The catalogues of the "bixpainter" domain live in the locale folder beside the assets
// (share/locale of an installed copy; the build's own folder in a development build; BIX_LOCALE_DIR
// overrides both).
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct ShippedLanguage {
    const char* code;     ///< "zh": what the game and its voice folders call it
    const char* catalog;  ///< "zh_CN": the name of its message catalogue
    const char* name;     ///< "Chinese", for messages to authors
};
/// Every language the game ships, the one its texts are written in first.
const std::vector<ShippedLanguage>& ShippedLanguages();

/// The code of the first of `preferred` that a shipped language matches ("zh" for "zh_TW"),
/// "en" for none.
std::string GameLanguageFor(const std::vector<std::string>& preferred);
std::filesystem::path GameLocaleFolder();
/// Shows every text in `language` (a shipped code, "zh" or "en") from now on; what is on screen
/// redraws through the listeners of Translation.
void UseGameLanguage(const std::string& language);
/// The desktop's language, used and logged ("Language: en").
void UseDesktopLanguage();
/// At start: the language the parents chose (the setting "language"), else the desktop's.
void UseStartLanguage();

}  // namespace app
