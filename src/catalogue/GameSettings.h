#pragma once
// The game's settings that the parents' corner changes, by key, with their defaults. Each is
// read through Settings when it is used, so a change made in the corner counts at once.
#include "platform/core/Settings.h"

namespace app::game_settings {

/// "zh" or "en"; empty follows the desktop.
inline constexpr const char* kLanguage = "language";
/// The scene card's spoken description.
inline constexpr const char* kVoice = "voice";
/// Only the sticker strip, delete, undo and the camera in a scene; Back asks the gate.
inline constexpr const char* kSmallChildMode = "small_child_mode";
/// Every scene card open, not only those the story has reached.
inline constexpr const char* kStoryFreeMode = "story_free_mode";
/// Seconds without input after which a changed picture is saved; 0 never.
inline constexpr const char* kAutosaveIdleSeconds = "autosave_idle_seconds";

inline bool SmallChildMode() {
    return Settings::GetBool(kSmallChildMode, false);
}
inline bool StoryFreeMode() {
    return Settings::GetBool(kStoryFreeMode, true);
}

}  // namespace app::game_settings
