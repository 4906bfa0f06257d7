#pragma once
// Which scenes have earned their star: a task scene whose goals are all met by its saved
// progress was completed, even when it was finished before stars were kept.
#include <map>
#include <memory>
#include <vector>

#include "catalogue/PaintSceneData.h"
#include "catalogue/SceneData.h"

namespace app::goals {

/// The indices of the task scenes with goals whose saved progress meets every goal, ascending.
std::vector<int> CompletedBySavedProgress(const std::vector<std::shared_ptr<SceneData>>& scenes,
                                          const std::map<int, PaintSceneData>& progress);

}  // namespace app::goals
