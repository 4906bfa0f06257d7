#pragma once
// Identifiers made by the program (a family's buttonId, a player's id).
#include <string>

namespace app {

/// A new random 128-bit identifier as 32 lowercase hexadecimal digits, without hyphens.
std::string NewUniqueId();

}  // namespace app
