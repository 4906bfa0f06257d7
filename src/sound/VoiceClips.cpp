/*
 * Finds the recorded voice for a text by hashing the text into a file name under a language
 * folder. FindShownVoiceClip translates first and then hashes, so the key depends on the
 * translated wording.
 */
#include "sound/VoiceClips.h"

#include <openssl/evp.h>

#include "platform/core/Paths.h"
#include "platform/text/Translation.h"

namespace app {

std::string VoiceLanguage() {
    const std::string& catalog = Translation::Language();
    // Without an underscore find returns npos and substr keeps the whole name, so "en" stays "en".
    return catalog.empty() ? "zh" : catalog.substr(0, catalog.find('_'));
}

std::string VoiceKey(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    // Eight bytes give 16 digits, the high half of each byte first: 0x3A adds "3a".
    for (unsigned int i = 0; i < 8 && i < size; ++i) {
        key += kHex[digest[i] >> 4];
        key += kHex[digest[i] & 0xF];
    }
    return key;
}

std::filesystem::path VoiceClipPath(const std::string& text, const std::string& language) {
    return std::filesystem::path("voice") / language / (VoiceKey(text) + ".ogg");
}

ClipRef FindVoiceClip(const std::string& text, const std::string& language) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
    const std::filesystem::path relative = VoiceClipPath(text, language);
    // With an error code passed in, a file system error counts as no clip instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(Paths::Assets() / relative, error)) return nullptr;
    return AudioClip::Load(relative.generic_string());
}

}  // namespace app

namespace app {

ClipRef FindShownVoiceClip(const std::string& original) {
    return FindVoiceClip(Translation::Of(original), VoiceLanguage());
}

}  // namespace app
