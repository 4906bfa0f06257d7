#pragma once
// GameTools: the toolkit's static helpers (no instances). Each concern keeps its helpers in a
// header of its own; GameTools gathers them so that callers write GameTools::GamePause(...).
#include "tools/collections/GameToolsCollections.h"
#include "tools/files/GameToolsFiles.h"
#include "tools/mail/GameToolsMail.h"
#include "tools/pause/GameToolsPause.h"
#include "tools/spatial/GameToolsSpatial.h"

namespace app {

struct GameTools : GameToolsPause,
                   GameToolsFiles,
                   GameToolsSpatial,
                   GameToolsCollections,
                   GameToolsMail {
    GameTools() = delete;
};

}  // namespace app
