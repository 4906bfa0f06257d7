#pragma once
// The pictures the game saved into the pictures folder: files named by the capture pattern
// ("BixPainter-1280x720-20261224093015.png", with "-2", "-3" for more in the same second).
// Other files of the folder are the desktop's, never the game's to show or remove.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app::gallery {

/// The capture service's name pattern for the pictures the player saves.
inline constexpr const char* kPicturePattern =
    "BixPainter-{width}x{height}-{year}{month}{day}{hour}{minute}{second}";

/// One picture as it was when listed; size and time tell a changed file from the one listed.
struct PictureFile {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
};

/// Whether `fileName` is one the game gives its pictures.
bool IsGamePicture(const std::string& fileName);
/// The game's pictures in `folder`, newest first (by the time in the name, then the number of
/// a later picture of the same second); none when the folder is missing.
std::vector<PictureFile> ListPictures(const std::filesystem::path& folder);

}  // namespace app::gallery
