#pragma once
// The command line of the game.
#include <optional>
#include <string>

namespace bix {

struct CommandLine {
    std::optional<std::string> dataDir, picturesDir, scene;
    int width = 1280, height = 720;
    bool fullscreen = false, help = false, version = false, showFps = false;
    std::optional<long long> frames;  ///< stop after this many frames (tests and smoke runs)
    std::optional<int> openScene;     ///< the scene of the catalogue to open, 1 the first
    std::string error;                ///< set when the arguments cannot be understood
};

CommandLine ParseCommandLine(int argc, char** argv);
const char* UsageText();

}  // namespace bix
