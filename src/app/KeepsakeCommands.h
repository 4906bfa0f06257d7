#pragma once
// The command-line forms that write a keepsake of a saved scene instead of starting the game:
// the game's main scene is built on SDL's dummy video driver, with the same data folders.
#include "app/CommandLine.h"
#include "platform/runtime/Runtime.h"

namespace app {

/// Writes the keepsake `cl` asks for; the exit status (0 done, 1 with the reason on stderr).
int RunKeepsakeCommand(const CommandLine& cl, RuntimeOptions options);

}  // namespace app
