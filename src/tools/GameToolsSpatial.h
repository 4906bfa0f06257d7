#pragma once
// GameTools helpers: spatial helpers and query buffers.

namespace bix {

struct GameToolsSpatial {
};

}  // namespace bix
