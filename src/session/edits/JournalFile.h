#pragma once
// The journal of a scene on disk, beside its thumbnail: JSON lines, each visit opened by a
// {"visit": ...} line and followed by its steps, so that the building of a picture can be
// replayed. The file keeps the newest visits that fit in kMaxBytes.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

class JournalFile {
  public:
    static constexpr size_t kMaxBytes = 256 * 1024;

    /// Reads the visits kept in `path`; a missing or damaged file gives what could be read
    /// (lines that are not JSON objects are left out), never an error.
    explicit JournalFile(std::filesystem::path path);
    /// Writes the kept visits and then `visit` (its opening line first) with the safe write,
    /// the oldest visits dropped to stay within kMaxBytes. False when the file could not be
    /// written.
    bool Write(const std::vector<std::string>& visit) const;
    const std::vector<std::vector<std::string>>& Visits() const { return visits_; }

  private:
    std::filesystem::path path_;
    std::vector<std::vector<std::string>> visits_;
};

}  // namespace app
