#pragma once
// GameTools helpers: the pause registry and node helpers.

namespace bix {

struct GameToolsPause {
};

}  // namespace bix
