#pragma once
// The colouring page of the picture on the painting screen: its stickers and decorations, its
// ground and the scene's name in the language now chosen.
#include <optional>
#include <string>

namespace app {

class GameControl;

/// The PDF file; none, with the reason in `error`, when it cannot be made.
std::optional<std::string> ColouringPageOf(GameControl& gc, std::string& error);

}  // namespace app
