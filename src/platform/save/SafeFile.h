#pragma once
// Whole-file reads and writes for files that must never be found half written: the save file
// and its backup, the preferences, thumbnails and pictures, the toolkit's text files and the
// editor's catalogue files. A write goes to a temporary file in the same folder, is flushed to
// disk, replaces the old file in one rename, and the folder is flushed too, so a crash or a
// full disk at any moment leaves either the old file or the new one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

class SafeFile {
  public:
    /// Replaces (or creates) `path` with `bytes`; the folder must exist. Throws
    /// SaveStoreError on failure, leaving the old file as it was and no temporary file behind.
    /// The new file has permissions `mode` from its first byte on (0600 for secrets).
    static void Write(const std::filesystem::path& path, std::string_view bytes,
                      unsigned mode = 0644);
    /// Replaces (or creates) `to` with a copy of `from` the same way.
    static void Copy(const std::filesystem::path& from, const std::filesystem::path& to);
    /// The whole file; throws SaveStoreError when it cannot be read or is longer than
    /// `maxBytes`.
    static std::string Read(const std::filesystem::path& path, size_t maxBytes);
};

}  // namespace app
