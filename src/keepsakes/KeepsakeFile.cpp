/*
 * Chooses a free file name, tests a path before costly work is spent on it, and does the write.
 * UniqueKeepsakeName gives the path that is then handed to WriteKeepsake. WriteKeepsake and
 * CannotWrite report trouble as text, and an empty string means success.
 */
#include "keepsakes/KeepsakeFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/capture/ScreenshotService.h"
#include "platform/save/SafeFile.h"

namespace app {

std::filesystem::path UniqueKeepsakeName(const std::filesystem::path& folder,
                                         const std::string& kind, const std::string& extension) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string stem = ScreenshotService::FileName(
        "BixPainter-" + kind + "-{year}{month}{day}-{hour}{minute}{second}", 0, 0, local);
    std::filesystem::path file = folder / (stem + extension);
    std::error_code ec;
    // With x.pdf and x-2.pdf taken, the loop stops at x-3.pdf. If exists() itself fails it returns
    // false, so the loop ends with the name at hand instead of throwing.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (stem + "-" + std::to_string(n) + extension);
    return file;
}

std::string WriteKeepsake(const std::filesystem::path& file, std::string_view bytes) {
    try {
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
        SafeFile::Write(file, bytes);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string CannotWrite(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty()) return "no file name";
    if (std::filesystem::is_directory(file, ec)) return file.string() + " is a folder";
    // A bare name such as "a.webp" has no parent path, so the current folder is tested.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec))
        return "the folder " + folder.string() + " does not exist";
    if (access(folder.c_str(), W_OK) != 0)
        return "the folder " + folder.string() + " cannot be written: " + std::strerror(errno);
    return {};
}

}  // namespace app
