#pragma once
// The tag map a scene will have once it is built from a progress record: its saved placements
// (when restored) under the tags of their variants, and its tagged decorations at their
// authored place plus the record's offset. It lets a scene load know whether the scene is
// already complete before any sticker has been made.
#include <map>
#include <string>
#include <vector>

#include "catalogue/PaintSceneData.h"
#include "catalogue/SceneData.h"
#include "platform/core/Math.h"

namespace app::goals {

using SavedTags = std::map<std::string, std::vector<Vec3>>;

SavedTags TagsOfSavedProgress(const SceneData& scene, const PaintSceneData& progress,
                              bool withPlacements);

/// Every goal of the scene met by the record (a scene without goals is complete).
bool SavedProgressComplete(const SceneData& scene, const PaintSceneData& progress,
                           bool withPlacements);

}  // namespace app::goals
