#pragma once
// Node tags the game looks nodes up by.
namespace bix {

struct TagManager {
    /// The tag of the interface root node.
    static constexpr const char* CanvasRoot = "CanvasRoot";
};

}  // namespace bix
