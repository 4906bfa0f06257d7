#pragma once
// What `bix-edit check` reports beyond the scene's own Check (duplicate buttonIds): the other
// rules the game relies on, so that an authoring slip shows before anyone plays the scene.
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/SceneData.h"

namespace app::edit {

/// Problems with the identifiers, pictures, music, goals, translations and voice of a scene,
/// one line each; `assets` is the folder that picture, music and voice files are found in,
/// `locale` the folder of the compiled message catalogues (<locale>/<lang>/LC_MESSAGES).
std::vector<std::string> FindCatalogueProblems(const SceneData& scene,
                                               const std::filesystem::path& assets,
                                               const std::filesystem::path& locale);

/// The assets folder of a catalogue file: the folder above its "Resources" folder, or the
/// program's assets folder when the file lies elsewhere.
std::filesystem::path AssetsFolderOf(const std::filesystem::path& file);

}  // namespace app::edit
