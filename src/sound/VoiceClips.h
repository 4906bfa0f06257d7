#pragma once
// Spoken texts: the clip of a text is assets/voice/<language>/<key>.ogg, where the key is the
// first 16 hex digits of the SHA-1 of the text exactly as the screen shows it in that
// language (line breaks included). The clips are made by assets/tools/make_voice.sh, so a
// changed text or translation has no clip until it runs again.
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"

namespace app {

/// The folder of the voice that speaks the texts now shown: "zh" or "en", from the catalogue in
/// use ("zh_CN" speaks "zh"); "zh" while none is, since the texts then show as written.
std::string VoiceLanguage();

/// The first 16 lowercase hex digits of the SHA-1 of `text`'s bytes.
std::string VoiceKey(const std::string& text);

/// Where the clip of `text` is, relative to the assets folder ("voice/zh/<key>.ogg").
std::filesystem::path VoiceClipPath(const std::string& text, const std::string& language);

/// The clip of `text` as shown in `language`, or null when none was made for it (or the text
/// is blank).
ClipRef FindVoiceClip(const std::string& text, const std::string& language);

/// The clip of a text of the catalogue (its original) in the language now shown.
ClipRef FindShownVoiceClip(const std::string& original);

}  // namespace app
