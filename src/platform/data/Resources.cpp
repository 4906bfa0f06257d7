/*
 * Lists the JSON files of one resource folder, sorts them by name and parses each, turning a
 * ContentError into that entry's error text so that one bad file does not stop the rest.
 */
#include "platform/data/Resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Paths.h"
#include "platform/data/SceneFile.h"

namespace app {

std::vector<ResourceFile> Resources::LoadAll(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path dir = Paths::Assets() / "Resources" / folder;
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    std::vector<ResourceFile> out;
    for (const auto& f : files) {
        ResourceFile r{f.filename().string(), f.string(), nullptr, {}};
        try {
            r.doc = ReadJsonFile(f);
        } catch (const ContentError& e) {
            r.error = e.what();
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace app
