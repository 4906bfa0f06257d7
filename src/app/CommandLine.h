#pragma once
// The command line of the game, read with getopt_long so that it follows the GNU conventions:
// "--window=1280x720" and "--window 1280x720", unique abbreviations, "--" ends the options.
#include <optional>
#include <string>

namespace app {

/// The smallest window the interface still lays out in; --window refuses less.
inline constexpr int kMinWindowWidth = 200, kMinWindowHeight = 150;

struct CommandLine {
    std::optional<std::string> dataDir, picturesDir, scene;
    int width = 1280, height = 720;
    bool fullscreen = false, help = false, version = false, showFps = false, verbose = false;
    std::optional<long long> frames;  ///< stop after this many frames (tests and smoke runs)
    std::optional<int> openScene;     ///< the scene of the catalogue to open, 1 the first
    std::string error;                ///< set when the arguments cannot be understood
};

/// Reads the options of argv; argv itself is left as it was.
CommandLine ParseCommandLine(int argc, const char* const* argv);
const char* UsageText();

}  // namespace app
