#pragma once
// The draw order of a sticker: lower on the screen is drawn on top, and one layer step
// outweighs a height difference of up to one world unit.

namespace app {

/// round(-100 × world y) in single precision, a half going to the even neighbour.
int AutoOrderFor(float worldY);

/// The sprite's draw order for a height and a layer offset.
int DrawOrderFor(float worldY, int offsetOrder);

}  // namespace app
