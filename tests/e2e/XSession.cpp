/*
 * Runs a private X display and a game process on it, then plays the user by running command-line
 * tools against that display. XServer::Start yields the display name, which GameProcess::Start
 * passes on to the game and keeps for later commands. WaitForWindow must succeed before Click, Key
 * or Drag, since it stores the window id they address. Each step blocks, with pauses after input
 * so the game has time to react. Both classes end their child process in the destructor.
 */
#include "XSession.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace app::e2e {
namespace fs = std::filesystem;

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The shell runs the line, so arguments need shell quoting. Gives the command's exit code, or -1
// if it could not be started or a signal ended it.
int Run(const std::string& display, const std::string& command, std::string* output) {
    const std::string line = "DISPLAY=" + display + " " + command + " 2>/dev/null";
    FILE* p = popen(line.c_str(), "r");
    if (!p) return -1;
    std::array<char, 256> buf{};
    std::string out;
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int status = pclose(p);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// Waits for a child by its own id, for at most `seconds`; true when it ended.
bool WaitFor(pid_t pid, double seconds, int* status) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, status, WNOHANG) == pid) return true;
        Pause(0.05);
    }
    return false;
}

// Asks with SIGTERM first, then uses SIGKILL after ten seconds. Setting the id to -1 makes a
// second call do nothing, so the destructor may follow Stop.
void StopChild(pid_t& pid, int* status = nullptr) {
    if (pid <= 0) return;
    int st = 0;
    kill(pid, SIGTERM);
    if (!WaitFor(pid, 10, &st)) {
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
    }
    if (status) *status = st;
    pid = -1;
}

}  // namespace

bool XServer::Start(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // The server picks a free display number itself and writes it to the pipe once it is
        // ready, so reading it also serves as the wait for startup.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only if exec failed; _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    // With the parent's write end still open, the read below would never see end of file if the
    // server died. A failed fork also ends there, with an empty number.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
}

XServer::~XServer() {
    StopChild(pid_);
}

bool GameProcess::Start(const std::string& exe, const std::string& display, const fs::path& dataDir,
                        const fs::path& picturesDir, const fs::path& outFile,
                        const std::vector<std::string>& more) {
    display_ = display;
    std::vector<std::string> args = {exe, "--data-dir", dataDir.string(), "--pictures-dir",
                                     picturesDir.string()};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must stay unchanged until execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("XDG_CACHE_HOME", (dataDir.parent_path() / "cache").c_str(), 1);
        // The settings folder of the desktop is the run's own, never the user's.
        setenv("XDG_CONFIG_HOME", (dataDir / "config").c_str(), 1);
        // Set last, so a test's own entries override the defaults above.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    // True means only that the fork worked; a failed exec shows up later as a child that has
    // ended.
    return pid_ > 0;
}

bool GameProcess::WaitForWindow(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && Running()) {
        std::string out;
        if (Run(display_, "xdotool search --name '^BixPainter$'", &out) == 0 && !out.empty()) {
            // The search prints one id per line; the first is taken.
            window_ = out.substr(0, out.find('\n'));
            return true;
        }
        Pause(0.1);
    }
    return false;
}

bool GameProcess::Running() const {
    return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

int GameProcess::Stop() {
    int status = 0;
    StopChild(pid_, &status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

GameProcess::~GameProcess() {
    StopChild(pid_);
}

void GameProcess::Xdo(const std::string& args) {
    Run(display_, "xdotool " + args);
}

void GameProcess::Click(int x, int y) {
    Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
    Pause(0.15);
    Xdo("click 1");
    Pause(0.25);
}

void GameProcess::Key(const std::string& keys) {
    Xdo("key --window " + window_ + " " + keys);
    Pause(0.25);
}

void GameProcess::Drag(int fromX, int fromY, int toX, int toY, int steps) {
    Xdo("mousemove --window " + window_ + " " + std::to_string(fromX) + " " +
        std::to_string(fromY));
    Pause(0.15);
    Xdo("mousedown 1");
    Pause(0.1);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the steps even and the last one exact: from 640 to 340
        // in 10 steps gives 610, 580 and so on to 340.
        const int x = fromX + (toX - fromX) * i / steps;
        const int y = fromY + (toY - fromY) * i / steps;
        Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
        Pause(0.04);
    }
    Pause(0.1);
    Xdo("mouseup 1");
    Pause(0.25);
}

bool GameProcess::Screenshot(const fs::path& png) {
    return Run(display_, "import -window root '" + png.string() + "'") == 0 && fs::exists(png);
}

}  // namespace app::e2e
