#pragma once
// The game's identity for the runtime: the name of its window and data folder, the prefix of
// its environment variables (BIX_DATA_DIR, BIX_SAVE_PASSWORD, ...), its installed folder and
// the folder of its settings (~/.config/bixpainter).
#include "platform/core/AppIdentity.h"

namespace app {

inline AppIdentity GameIdentity() {
    return {.name = "BixPainter",
            .envPrefix = "BIX_",
            .installFolder = "bixpainter",
            .configFolder = "bixpainter"};
}

}  // namespace app
