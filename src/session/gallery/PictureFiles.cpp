/*
 * Picks the game's pictures out of a folder by their names and lists them newest first. One
 * pattern serves both the plain test and the listing, where its two groups, the time and the
 * optional number, become sort keys that are dropped before the result is returned.
 */
#include "session/gallery/PictureFiles.h"

#include <algorithm>
#include <regex>
#include <tuple>

namespace app::gallery {
namespace fs = std::filesystem;
namespace {

const std::regex& NamePattern() {
    static const std::regex pattern(R"(BixPainter-\d+x\d+-(\d{14})(?:-(\d{1,6}))?\.png)");
    return pattern;
}

struct Listed {
    PictureFile file;
    std::string when;
    long number = 1;
};

}  // namespace

bool IsGamePicture(const std::string& fileName) {
    return std::regex_match(fileName, NamePattern());
}

std::vector<PictureFile> ListPictures(const fs::path& folder) {
    std::vector<Listed> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, NamePattern()) || !entry.is_regular_file(ec)) continue;
        Listed l;
        l.file.path = entry.path();
        l.file.size = entry.file_size(ec);
        l.file.modified = entry.last_write_time(ec);
        l.when = m[1].str();
        // At most six digits match, so stol cannot overflow; without a suffix the number stays 1,
        // below the "-2" of the same second.
        if (m[2].matched) l.number = std::stol(m[2].str());
        found.push_back(std::move(l));
    }
    std::sort(found.begin(), found.end(), [](const Listed& a, const Listed& b) {
        // Times of fourteen digits sort correctly as text, but the number must compare as a
        // number, or "-10" would count as older than "-2".
        return std::tie(a.when, a.number, a.file.path) > std::tie(b.when, b.number, b.file.path);
    });
    std::vector<PictureFile> out;
    out.reserve(found.size());
    for (Listed& l : found) out.push_back(std::move(l.file));
    return out;
}

}  // namespace app::gallery
