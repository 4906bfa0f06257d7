#pragma once
// The arrow keys that page through what a screen shows (Left: the previous page, Right: the
// next). A screen registers its paging bound to the node that shows it; the newest
// registration whose node is active in the hierarchy runs, as with the back command.
#include <functional>

namespace app {

class Node;

class PagingKeys {
  public:
    using Action = std::function<void()>;
    /// Registers paging for while `shownBy` is shown; replaces an earlier one on that node.
    static void Set(Node& shownBy, Action previous, Action next);
    static void Clear(Node& shownBy);
    /// Pages back (or on) on the screen shown; false when no shown screen pages.
    static bool Previous();
    static bool Next();
};

}  // namespace app
