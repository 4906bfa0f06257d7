#pragma once
// The back command: what Escape (and the back key of a phone) does. A screen that has a way
// back registers it bound to the node that shows it; the newest registration whose node is
// active in the hierarchy runs, so a panel's command works exactly while that panel is shown,
// and a dialog opened over it can register its own. Registrations of destroyed nodes drop out.
#include <functional>

namespace app {

class Node;

class BackCommand {
  public:
    using Action = std::function<void()>;
    /// Registers `action` for while `shownBy` is shown; replaces an earlier one on that node.
    static void Set(Node& shownBy, Action action);
    static void Clear(Node& shownBy);
    /// Runs the newest action whose node is shown; false when no shown screen has one.
    static bool Invoke();
    /// Forgets every registration (runtime shutdown).
    static void ClearAll();
};

}  // namespace app
