/*
 * Keeps a JSON object of scene numbers by file name and reads it from disk again for each lookup
 * or change, so nothing is held in memory between calls. Record and Forget read the whole object,
 * change one entry and write it all back; two such calls must not overlap, or one change is lost.
 */
#include "session/gallery/PictureScenes.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveStoreError.h"

namespace app::gallery {
namespace fs = std::filesystem;
namespace {

constexpr size_t kMaxBytes = 4 << 20;

nlohmann::json Read() {
    std::error_code ec;
    if (!fs::exists(PictureScenes::File(), ec)) return nlohmann::json::object();
    try {
        auto j = nlohmann::json::parse(SafeFile::Read(PictureScenes::File(), kMaxBytes));
        if (j.is_object()) return j;
    } catch (const std::exception& e) {
        Log::Error("Cannot read " + PictureScenes::File().string() + ": " + e.what());
    }
    // A missing, unreadable or non-object file counts as an empty record, so callers can index and
    // search the result without a check.
    return nlohmann::json::object();
}

void Write(const nlohmann::json& j) {
    try {
        SafeFile::Write(PictureScenes::File(), j.dump());
    } catch (const SaveStoreError& e) {
        Log::Error("Cannot write " + PictureScenes::File().string() + ": " + e.what());
    }
}

}  // namespace

fs::path PictureScenes::File() {
    return Paths::PersistentData() / "PictureScenes.json";
}

void PictureScenes::Record(const fs::path& picture, int sceneIndex) {
    nlohmann::json j = Read();
    // The folder is left out of the key, so pictures of one name share an entry.
    j[picture.filename().string()] = sceneIndex;
    Write(j);
}

std::optional<int> PictureScenes::SceneOf(const fs::path& picture) {
    const nlohmann::json j = Read();
    const auto it = j.find(picture.filename().string());
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

void PictureScenes::Forget(const fs::path& picture) {
    nlohmann::json j = Read();
    if (j.erase(picture.filename().string())) Write(j);
}

}  // namespace app::gallery
