#pragma once
// Spoken texts: the clip of a text is assets/voice/<language>/<key>.ogg, where the key is the
// first 16 hex digits of the SHA-1 of the text exactly as the catalogue holds it. The clips
// are made by assets/tools/make_voice.sh, so a changed text has no clip until it runs again.
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"

namespace app {

inline constexpr const char* kVoiceLanguage = "zh";

/// The first 16 lowercase hex digits of the SHA-1 of `text`'s bytes.
std::string VoiceKey(const std::string& text);

/// Where the clip of `text` is, relative to the assets folder ("voice/zh/<key>.ogg").
std::filesystem::path VoiceClipPath(const std::string& text,
                                    const std::string& language = kVoiceLanguage);

/// The clip of `text`, or null when none was made for it (or the text is blank).
ClipRef FindVoiceClip(const std::string& text, const std::string& language = kVoiceLanguage);

}  // namespace app
