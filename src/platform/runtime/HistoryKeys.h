#pragma once
// The undo and redo keys of the game window (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y): what they do is
// set by whoever keeps a history, one at a time.
#include <functional>

namespace app {

class HistoryKeys {
  public:
    using Action = std::function<void()>;
    static void Set(Action undo, Action redo);
    static void Clear();
    /// Runs the undo (or redo) action; false when none is set.
    static bool Undo();
    static bool Redo();
};

}  // namespace app
