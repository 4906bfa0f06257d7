#pragma once
// The runtime's log: two levels over spdlog, to the console (standard error: errors only unless
// verbose) and to a file in the persistent data folder (every line), rotated so that it never
// grows past a few megabytes. The last lines are kept in memory so that tests can read them back.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Log {
  public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    static constexpr size_t kMaxFileBytes = 4u << 20;
    /// Old files kept beside the log file ("game.1.log", "game.2.log").
    static constexpr size_t kOldFiles = 2;
    /// Opens (or reopens) the log file; before this call lines go to the console only. A file
    /// that reaches `maxFileBytes` becomes the first old file, and the oldest is removed.
    static void OpenFile(const std::string& path, size_t maxFileBytes = kMaxFileBytes);
    /// Lines logged since the last ClearLines, each "INFO text" or "ERROR text"... as plain text.
    static std::vector<std::string> Lines();
    static std::vector<std::string> ErrorLines();
    static std::vector<std::string> InfoLines();
    /// True when some line of either level equals `text` exactly.
    static bool Has(std::string_view text);
    /// True when some line of either level contains `text`.
    static bool Contains(std::string_view text);
    static void ClearLines();
    static void SetConsole(bool on);
    /// Information lines on the console too, not only errors.
    static void SetVerbose(bool on);
};

}  // namespace app
