/*
 * Sends every line through one function, Write, which keeps it in memory and passes it to the
 * console and, once opened, the file. All of them share one state guarded by one mutex, so lines
 * from several threads keep the same order everywhere. The readers work on copies taken under that
 * lock.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace app {
namespace {

struct Line {
    bool error;
    std::string text;
};

struct LogState {
    std::mutex mutex;
    std::deque<Line> lines;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleOn = true;

    LogState() {
        // Standard output belongs to the program (--version, --help); the log is diagnostics.
        console = spdlog::stderr_color_mt("runtime");
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        console->set_level(spdlog::level::err);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr size_t kKeptLines = 10000;

void Write(bool error, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.push_back({error, std::string(text)});
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
    auto level = error ? spdlog::level::err : spdlog::level::info;
    // The text goes in as an argument, not as the format, so braces in a message are printed as
    // they are. The console's own level still filters here; the kept lines and the file are not
    // affected by it.
    if (s.consoleOn) s.console->log(level, "{}", text);
    if (s.file) s.file->log(level, "{}", text);
}

// Picks by level: below 0 takes both, 1 takes errors, 0 takes information lines.
std::vector<std::string> Collect(int which) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    for (const Line& l : s.lines)
        if (which < 0 || (which == 1) == l.error) out.push_back(l.text);
    return out;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(false, text);
}
void Log::Error(std::string_view text) {
    Write(true, text);
}

void Log::OpenFile(const std::string& path, size_t maxFileBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        s.file->flush();
        // spdlog refuses a second logger of the same name, so the old one must leave its registry
        // before reopening.
        spdlog::drop("runtime-file");
        s.file.reset();
    }
    try {
        s.file = spdlog::rotating_logger_mt("runtime-file", path, maxFileBytes, kOldFiles);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Info is the lowest level Write uses, so each line reaches the file at once and survives
        // a crash of the program.
        s.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        // Written straight to the console logger: Log::Error would lock the mutex already held
        // here. The file stays null, and logging goes on without it.
        s.console->error("cannot open log file {}: {}", path, e.what());
    }
}

std::vector<std::string> Log::Lines() {
    return Collect(-1);
}
std::vector<std::string> Log::ErrorLines() {
    return Collect(1);
}
std::vector<std::string> Log::InfoLines() {
    return Collect(0);
}

bool Log::Has(std::string_view text) {
    for (const auto& l : Lines())
        if (l == text) return true;
    return false;
}

bool Log::Contains(std::string_view text) {
    for (const auto& l : Lines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::ClearLines() {
    std::lock_guard lock(State().mutex);
    State().lines.clear();
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().consoleOn = on;
}

void Log::SetVerbose(bool on) {
    std::lock_guard lock(State().mutex);
    State().console->set_level(on ? spdlog::level::info : spdlog::level::err);
}

}  // namespace app
