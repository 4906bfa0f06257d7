#pragma once
#include <string>

namespace bix {

/// Holds the game paused under `id` for the rest of the process (a failed save load).
void PauseForLoadError(const std::string& id);

}  // namespace bix
