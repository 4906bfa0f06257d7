#pragma once
// Names of node layers (Node::Layer() is the number). Built in: 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; content may name more.
#include <string>

namespace app {

class Layers {
  public:
    /// The layer number of a name; -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    /// The name of a layer number; empty when it has none.
    static std::string LayerToName(int layer);
    /// Names a layer (0..31).
    static void SetName(int layer, const std::string& name);
};

}  // namespace app
