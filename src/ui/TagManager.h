#pragma once
// Node tags the game looks nodes up by.
namespace app {

struct TagManager {
    /// The tag of the interface root node.
    static constexpr const char* CanvasRoot = "CanvasRoot";
};

}  // namespace app
