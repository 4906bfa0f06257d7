#pragma once
namespace app {

/// Nine places in a rectangle, row by row from the upper left (as files number them, 0..8).
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Where children of a layout group sit when they take less room than there is.
using ChildAlignment = Alignment;
/// Where a label's text sits in its rectangle.
using TextAnchor = Alignment;

}  // namespace app
