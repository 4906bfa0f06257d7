#pragma once
// Texts of the catalogue as the screen shows them.
#include <string>

namespace app {

/// A scene description with every two-character sequence backslash and n made a line break.
std::string SceneDescriptionText(const std::string& sceneDes);

}  // namespace app
