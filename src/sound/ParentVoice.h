#pragma once
// A parent's own reading of a text (a scene's description), recorded in the game and kept in
// the persistent data folder as voice/<key>.wav, where the key is the text's voice key (so a
// changed text is no longer read by the old recording). Where one exists it is played instead
// of the made clip.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace app {

std::filesystem::path ParentVoicePath(const std::string& text);
bool HasParentVoice(const std::string& text);
/// The recording of `text`, read from its file now; null when there is none.
ClipRef ParentVoiceClip(const std::string& text);
/// Keeps mono samples as the recording of `text`, replacing an earlier one (never half
/// written). Throws SaveStoreError when the file cannot be written.
void StoreParentVoice(const std::string& text, const std::vector<int16_t>& samples, int sampleRate);
/// Removes the recording of `text`; false when there was none or it could not be removed.
bool RemoveParentVoice(const std::string& text);

/// The voice of a text of the catalogue: the parent's recording when there is one, else the
/// made clip in the language shown, else null.
ClipRef VoiceOf(const std::string& text);

}  // namespace app
