#pragma once
// Components found by their registered type name, as scene files and callback lists name them.
#include <string_view>

namespace app {

class Component;
class Node;

/// The first component of `node` of the registered type named, or of a registered type
/// extending it (an AnimatedButton for "PushButton"); null when there is none.
Component* GetComponentByType(const Node& node, std::string_view typeName);

}  // namespace app
