/*
 * Keeps one recording per text as a wave file and prefers it over the made clip. The functions
 * here reach the file through ParentVoicePath, so storing, finding and removing agree on the
 * place.
 */
#include "sound/ParentVoice.h"

#include "platform/audio/WaveFile.h"
#include "platform/core/Paths.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveStoreError.h"
#include "sound/VoiceClips.h"

namespace app {

std::filesystem::path ParentVoicePath(const std::string& text) {
    return Paths::PersistentData() / "voice" / (VoiceKey(text) + ".wav");
}

bool HasParentVoice(const std::string& text) {
    std::error_code error;
    // With the error code passed in, a file system error reads as no recording instead of
    // throwing.
    return std::filesystem::is_regular_file(ParentVoicePath(text), error);
}

ClipRef ParentVoiceClip(const std::string& text) {
    if (!HasParentVoice(text)) return nullptr;
    return AudioClip::LoadFresh(ParentVoicePath(text).string());
}

void StoreParentVoice(const std::string& text, const std::vector<int16_t>& samples,
                      int sampleRate) {
    const std::filesystem::path path = ParentVoicePath(text);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // The error is tested rather than the return value, which is also false when the folder
    // already exists.
    if (error)
        throw SaveStoreError("cannot make " + path.parent_path().string() + ": " + error.message());
    SafeFile::Write(path, WaveBytes(samples, 1, sampleRate));
}

bool RemoveParentVoice(const std::string& text) {
    std::error_code error;
    // Removing a missing file returns false without setting an error.
    return std::filesystem::remove(ParentVoicePath(text), error) && !error;
}

ClipRef VoiceOf(const std::string& text) {
    if (ClipRef own = ParentVoiceClip(text)) return own;
    return FindShownVoiceClip(text);
}

}  // namespace app
