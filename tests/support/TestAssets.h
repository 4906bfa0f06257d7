#pragma once
// A small assets folder of its own for a test: catalogue.json and the files it lists.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Paths.h"

namespace app::test {

inline void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// Makes `dir` the assets folder with a catalogue of `assets` (the JSON array text).
inline void UseTestAssets(const std::filesystem::path& dir, const std::string& assets) {
    WriteTextFile(dir / "catalogue.json", "{\"format\": 1, \"assets\": " + assets + "}");
    Paths::SetAssets(dir);
}

}  // namespace app::test
