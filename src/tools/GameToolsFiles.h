#pragma once
// GameTools helpers: files, paths and images.

namespace bix {

struct GameToolsFiles {};

}  // namespace bix
