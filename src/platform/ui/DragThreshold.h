#pragma once
// How far (screen pixels) a press must move before it counts as a drag rather than a tap:
// 1 % of the screen's shorter side, at least 8 pixels, so it feels the same on every screen.
namespace app {
float DragThreshold();
}
