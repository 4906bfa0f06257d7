#pragma once
// What the hint of a task scene shows: the first goal not yet met that a sticker family can
// help with, that family, and a place in the picture where one of its stickers would help.
//   count  - anywhere: the middle of the picture;
//   inside - the middle of the goal's region (of its first shape);
//   near   - the tag still missing, dragged beside a sticker of the other one.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/SceneData.h"
#include "platform/core/Math.h"
#include "session/goals/GoalCheck.h"

namespace app::goals {

struct HintChoice {
    std::string buttonId;  ///< the family to press
    size_t goal = 0;       ///< the goal it helps, in scene order
    Vec2 target;           ///< world point to drag to, inside the picture
};

/// `tags` maps a tag to the world positions of the stickers and decorations carrying it now;
/// `picture` is the part of the world a sticker may be in. None when every goal is met or no
/// family carries a tag an unmet goal needs.
std::optional<HintChoice> ChooseHint(const SceneData& scene,
                                     const std::vector<GoalProgress>& progress,
                                     const std::map<std::string, std::vector<Vec2>>& tags,
                                     Rect picture);

}  // namespace app::goals
