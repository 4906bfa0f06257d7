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
    /// --export-replay N FILE or --colouring-page N FILE: a keepsake of scene N (numbered as
    /// --open numbers it) written to FILE, without a window, in place of the game.
    enum class Keepsake { None, Replay, ColouringPage };
    Keepsake keepsake = Keepsake::None;
    int keepsakeScene = 0;
    std::string keepsakeFile;
    std::string error;  ///< set when the arguments cannot be understood
    /// The exit status for `error`: 2, but 1 for the keepsake forms, whose callers read 1 as
    /// "not written".
    int errorStatus = 2;
};

/// Reads the options of argv; argv itself is left as it was.
CommandLine ParseCommandLine(int argc, const char* const* argv);
const char* UsageText();

}  // namespace app
