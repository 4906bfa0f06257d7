/*
 * Picks one of the shipped languages and points the translation at its catalogue. A stored choice
 * of "zh" or "en" wins at start, otherwise the desktop's list decides; both ways end in
 * UseGameLanguage, which turns the code into a catalogue name.
 */
#include "catalogue/GameLanguage.h"

#include <cstdlib>

#include "catalogue/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/text/Translation.h"

namespace app {
namespace fs = std::filesystem;

const std::vector<ShippedLanguage>& ShippedLanguages() {
    static const std::vector<ShippedLanguage> languages{
        {"zh", "zh_CN", "Chinese"},
        {"en", "en", "English"},
    };
    return languages;
}

std::string GameLanguageFor(const std::vector<std::string>& preferred) {
    // Preferences form the outer loop, so their order beats the table's: fr_FR, en_GB, zh_CN gives
    // "en". The underscore keeps a longer code such as "eng" from matching "en".
    for (const std::string& l : preferred)
        for (const ShippedLanguage& shipped : ShippedLanguages())
            if (l == shipped.code || l.starts_with(std::string(shipped.code) + "_"))
                return shipped.code;
    return "en";
}

fs::path GameLocaleFolder() {
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("BIX_LOCALE_DIR"); env && *env) return env;
    // An installed copy keeps its assets in share/bixpainter/assets and its catalogues in
    // share/locale.
    const fs::path installed = Paths::Assets() / ".." / ".." / "locale";
    std::error_code ec;
    // With the error code, a failing lookup reads as "not there" instead of throwing.
    if (fs::exists(installed / "en" / "LC_MESSAGES" / "bixpainter.mo", ec))
        return installed.lexically_normal();
#ifdef RUNTIME_BUILD_LOCALE_DIR
    return RUNTIME_BUILD_LOCALE_DIR;
#else
    return installed.lexically_normal();
#endif
}

void UseGameLanguage(const std::string& language) {
    std::string catalog = "en";
    for (const ShippedLanguage& shipped : ShippedLanguages())
        if (language == shipped.code) catalog = shipped.catalog;
    if (!Translation::Use("bixpainter", GameLocaleFolder(), catalog))
        Log::Info("No message catalogue for " + catalog + " in " + GameLocaleFolder().string());
}

void UseDesktopLanguage() {
    const std::string language = GameLanguageFor(DesktopLanguages());
    Log::Info("Language: " + language);
    UseGameLanguage(language);
}

void UseStartLanguage() {
    const std::string chosen = Settings::GetString(game_settings::kLanguage, "");
    // Anything else, the empty default included, follows the desktop.
    if (chosen != "zh" && chosen != "en") {
        UseDesktopLanguage();
        return;
    }
    Log::Info("Language: " + chosen);
    UseGameLanguage(chosen);
}

}  // namespace app
