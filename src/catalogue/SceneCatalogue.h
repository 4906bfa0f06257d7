#pragma once
// The scene catalogue as the game loads it: every catalogue file of a resource folder, in file
// name order, so that a scene's index (its identity in saved progress and thumbnail names)
// stays the same from run to run.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/SceneData.h"

namespace app {

/// The scenes of assets/Resources/<folder>/. A file that cannot be read or parsed is logged and
/// keeps its place as an empty scene, so the scenes after it keep their indices.
std::vector<std::shared_ptr<SceneData>> LoadSceneDataList(const std::string& folder);

}  // namespace app
