#pragma once
// Keepsake files: a name in the pictures folder that no file has yet, and the safe write.
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

/// "<folder>/BixPainter-<kind>-<date>-<time><extension>", with "-2", "-3"... when taken.
std::filesystem::path UniqueKeepsakeName(const std::filesystem::path& folder,
                                         const std::string& kind, const std::string& extension);
/// Writes `bytes` to `file` in one step (the folder made if missing); the reason when it fails.
std::string WriteKeepsake(const std::filesystem::path& file, std::string_view bytes);
/// Why `file` could not be written, found before the work of making it; empty when it can.
std::string CannotWrite(const std::filesystem::path& file);

}  // namespace app
