#pragma once
// Shared by the fuzz targets that read files: one temporary folder per process, used as the
// persistent data folder and the assets folder, and a way to put the input into a file there.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace app::fuzz {

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("bix-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        Paths::SetPersistentData(d);
        Paths::SetAssets(d);
        Log::SetConsole(false);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return d;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace app::fuzz
