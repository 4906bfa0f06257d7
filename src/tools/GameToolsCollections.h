#pragma once
// GameTools helpers: collection and text helpers.

namespace bix {

struct GameToolsCollections {
};

}  // namespace bix
