#pragma once
// The replay of a saved scene, ready to play: the scene built without its stickers and the
// steps of its journal, or of its saved stickers when the journal does not lead to the saved
// picture (a save older than the journal, visits dropped to keep the file small).
#include "keepsakes/Replay.h"

namespace app {

class GameControl;

/// Builds scene `index` (0 the first) for its replay and returns the replay, begun.
Replay SceneReplay(GameControl& gc, int index);

}  // namespace app
