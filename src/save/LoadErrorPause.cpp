#include "save/LoadErrorPause.h"

#include "platform/time/Clock.h"

namespace bix {

// Until the pause registry is in, the clock is stopped directly; the registry takes over the id.
void PauseForLoadError(const std::string&) {
    Clock::Main().SetTimeScale(0);
}

}  // namespace bix
