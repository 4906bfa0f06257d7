/*
 * Reads and writes whole files, turns image files into textures, and passes text and addresses to
 * the desktop through SDL. WriteFile puts a byte-order mark in front of the text and ReadFile
 * takes it off, so a text makes the round trip unchanged. Errors from system calls and from
 * SafeFile both leave as std::filesystem_error, which gives callers one type to catch. LoadPNG
 * gets its bytes from ReadPNG, so a missing file throws there, while content that cannot be
 * decoded is only logged.
 */
#include "tools/files/GameToolsFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveStoreError.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// A folder as "file://" + its path + one "/", whatever separator the path already ends with.
std::string FileAddress(const fs::path& folder) {
    std::string p = folder.string();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return "file://" + p + "/";
}

[[noreturn]] void Fail(const char* what, const std::string& path) {
    throw fs::filesystem_error(what, fs::path(path),
                               std::error_code(errno, std::generic_category()));
}

// The file layer's callers catch filesystem errors, whichever writer failed.
[[noreturn]] void FailWith(const SaveStoreError& e, const std::string& path) {
    throw fs::filesystem_error(e.what(), fs::path(path), std::make_error_code(std::errc::io_error));
}

}  // namespace

std::string GameToolsFiles::StreamFilePath() {
    return FileAddress(Paths::Assets());
}
std::string GameToolsFiles::PersistentDataPath() {
    return FileAddress(Paths::PersistentData());
}

std::string GameToolsFiles::ReadFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) Fail("ReadFile", fullPath);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Only one mark, at the very start, is removed: the bytes EF BB BF 41 come back as 41, and a
    // file without the mark comes back whole.
    if (text.starts_with(kBom)) text.erase(0, 3);
    return text;
}

void GameToolsFiles::WriteFile(const std::string& fullPath, const std::string& message) {
    try {
        SafeFile::Write(fullPath, kBom + message);
    } catch (const SaveStoreError& e) {
        FailWith(e, fullPath);
    }
}

void GameToolsFiles::CopyFile(const std::string& oldFullPath, const std::string& newFullPath) {
    try {
        SafeFile::Copy(oldFullPath, newFullPath);
    } catch (const SaveStoreError& e) {
        FailWith(e, oldFullPath);
    }
}

std::vector<uint8_t> GameToolsFiles::ReadPNG(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) Fail("ReadPNG", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        Fail("ReadPNG", path);
    }
    // The size is fixed here, so bytes appended later are not read. An empty file skips the loop
    // and gives an empty vector.
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // pread may deliver less than was asked for. If 600 of 1000 bytes arrive first, the next call
    // asks for 400 at offset 600.
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        // A signal that interrupts the call is not a failure; the same range is asked for again.
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before its measured size, which counts as an error so that no
        // partly filled buffer is returned.
        if (n <= 0) {
            ::close(fd);
            Fail("ReadPNG", path);
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return bytes;
}

Texture GameToolsFiles::LoadPNG(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadPNG(path);
    // The stream reads straight from the vector without copying it, so the vector has to live
    // until decoding is over. The 1 passed to IMG_Load_RW makes that call close the stream,
    // whether or not decoding succeeds.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* image = rw ? IMG_Load_RW(rw, 1) : nullptr;
    // A failed decode leaves the blank texture it started from; the file is named in the log
    // once (the chooser reads its thumbnails each time it is shown).
    if (!image) {
        static std::set<std::string> reported;
        if (reported.insert(path).second)
            Log::Error("LoadPNG: " + path + " cannot be decoded: " + IMG_GetError());
        image = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    return Texture::FromSurface(image);
}

void GameToolsFiles::CopyString(const std::string& str) {
    // On the desktop the interface's clipboard and the system's are the same one.
    if (SDL_SetClipboardText(str.c_str()) != 0)
        Log::Error(std::string("CopyString: ") + SDL_GetError());
}

void GameToolsFiles::OpenURL(const std::string& url) {
    SDL_OpenURL(url.c_str());
}

}  // namespace app
