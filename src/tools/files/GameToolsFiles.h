#pragma once
// GameTools helpers: files, paths and images. Text is UTF-8. None of these catches anything: a
// missing file or folder, or a denied access, reaches the caller as std::filesystem_error.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class Texture;

struct GameToolsFiles {
    /// "file://" + the read-only assets folder + "/" (the desktop's form of the packaged files).
    static std::string StreamFilePath();
    /// "file://" + the persistent data folder + "/".
    static std::string PersistentDataPath();

    /// The whole file as text, without a leading UTF-8 byte-order mark.
    static std::string ReadFile(const std::string& fullPath);
    /// Replaces (or creates) the file with the byte-order mark EF BB BF, then `message`, through
    /// SafeFile: a failed write keeps the old file. The folder must exist.
    static void WriteFile(const std::string& fullPath, const std::string& message);
    /// Copies the file, replacing `newFullPath` if it exists, the same safe way.
    static void CopyFile(const std::string& oldFullPath, const std::string& newFullPath);
    /// The file's bytes, read in one request.
    static std::vector<uint8_t> ReadPNG(const std::string& path);
    /// A new texture with the decoded PNG or JPEG image of the file. A file that is not an
    /// image still gives a texture (1 x 1, clear); a missing file is an error.
    static Texture LoadPNG(const std::string& path);
    /// Puts `str` on the system clipboard.
    static void CopyString(const std::string& str);
    /// Hands `url` to the system, which opens it with the program registered for it.
    static void OpenURL(const std::string& url);
};

}  // namespace app
