#pragma once
// A private X server (Xvfb on a display it picks itself), the game started in it, and real
// input through xdotool. Everything started here is stopped by its own process id.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace app::e2e {

/// Runs a command line through the shell with DISPLAY set; its exit status.
int Run(const std::string& display, const std::string& command, std::string* output = nullptr);

class XServer {
  public:
    /// Starts Xvfb with a screen of `width` x `height`; false when it does not come up.
    bool Start(int width, int height);
    ~XServer();
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

class GameProcess {
  public:
    /// Variables set for the game over the defaults (ALSOFT_DRIVERS=null, ...).
    std::vector<std::pair<std::string, std::string>> environment;
    /// Starts the game executable in the display with its own data and pictures folders and
    /// any further arguments.
    bool Start(const std::string& exe, const std::string& display,
               const std::filesystem::path& dataDir, const std::filesystem::path& picturesDir,
               const std::filesystem::path& outFile, const std::vector<std::string>& more = {});
    /// Waits for the game's window; false after `seconds`.
    bool WaitForWindow(double seconds);
    bool Running() const;
    /// Ends the game with SIGTERM and waits for it; its exit status.
    int Stop();
    ~GameProcess();

    /// Window-relative input, in X's coordinates (top-left origin).
    void Click(int x, int y);
    void Drag(int fromX, int fromY, int toX, int toY, int steps = 12);
    /// Keys to the window, in xdotool's names ("ctrl+z").
    void Key(const std::string& keys);
    /// A PNG of the whole screen.
    bool Screenshot(const std::filesystem::path& png);
    const std::string& Window() const { return window_; }

  private:
    void Xdo(const std::string& args);
    pid_t pid_ = -1;
    std::string display_, window_;
};

/// Sleeps for a number of seconds of real time.
void Pause(double seconds);

}  // namespace app::e2e
