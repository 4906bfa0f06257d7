#pragma once
// Which scene each saved picture shows, kept beside the progress in the persistent data folder
// (PictureScenes.json: {"<file name>": <scene index>}), so the gallery can play that scene's
// music and later offer its actions. Pictures saved before this record have no scene.
#include <filesystem>
#include <optional>

namespace app::gallery {

class PictureScenes {
  public:
    static std::filesystem::path File();
    /// Notes that `picture` shows scene `sceneIndex`; a failed write is logged and forgotten.
    static void Record(const std::filesystem::path& picture, int sceneIndex);
    /// The scene of `picture`, if noted.
    static std::optional<int> SceneOf(const std::filesystem::path& picture);
    static void Forget(const std::filesystem::path& picture);
};

}  // namespace app::gallery
