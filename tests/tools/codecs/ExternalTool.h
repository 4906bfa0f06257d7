#pragma once
// Runs an independent command-line tool (gzip, openssl, python3) on bytes given on its
// standard input and returns what it writes to standard output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace app::test {

struct ToolResult {
    std::string output;
    int status = -1;
};

inline ToolResult RunTool(const std::string& command, const std::string& input) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() / ("bix-tool-input-" + std::to_string(std::random_device{}()));
    std::ofstream(file, std::ios::binary) << input;
    ToolResult result;
    if (FILE* pipe =
            popen(("(" + command + ") < '" + file.string() + "' 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
        result.status = pclose(pipe);
    }
    fs::remove(file);
    return result;
}

/// Skips the test when `program` is not installed.
inline bool HasTool(const std::string& program) {
    return RunTool("command -v " + program, "").status == 0;
}

}  // namespace app::test
