#pragma once
// GameTools: the toolkit's static helpers (no instances). Each concern keeps its helpers in a
// header of its own; GameTools gathers them so that callers write GameTools::GamePause(...).
#include "tools/GameToolsCollections.h"
#include "tools/GameToolsFiles.h"
#include "tools/GameToolsMail.h"
#include "tools/GameToolsPause.h"
#include "tools/GameToolsSpatial.h"

namespace bix {

struct GameTools : GameToolsPause, GameToolsFiles, GameToolsSpatial, GameToolsCollections, GameToolsMail {
    GameTools() = delete;
};

}  // namespace bix
