#pragma once
// The picture area: the part of the screen, in world units, that no control of the painting
// screen covers at the current screen shape. Stickers are dragged within it, brought back to
// it when the picture moves or the window changes, and new ones appear inside it.
#include <vector>

#include "platform/core/Math.h"

namespace app {

class Camera;
class Node;

/// The largest rectangle inside `bounds` that overlaps none of `covers` (all in one space);
/// `bounds` itself when nothing covers it.
Rect LargestClearRect(Rect bounds, const std::vector<Rect>& covers);

/// The largest part of the screen, in world units through `camera`, that no child of `panel`
/// covers. Children as large as the panel itself are overlays, not controls.
Rect MeasurePictureArea(Node& panel, const Camera& camera);

/// `area` shrunk by `by` on every side (never below its centre).
Rect Inset(Rect area, float by);

/// `p` moved the shortest way into `area`, each axis on its own; z is kept.
Vec3 KeepInside(Rect area, Vec3 p);

}  // namespace app
