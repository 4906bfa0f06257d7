#pragma once
// The goals of a task scene and the named regions of its picture they may refer to, as the
// scene file writes them (world units; tags as the stickers carry them):
//   "regions": {"sand": [[-8, -4], [8, -4], [8, -1], [-8, -1]],
//               "sea": [{"rect": [-8, -1, 8, 4]}, [[0, 4], [2, 5], [4, 4]]]},
//   "goals": [{"count": "Tree", "moreThan": 10},
//             {"near": ["BixHome", "BusStation"], "within": 5},
//             {"inside": "Crab", "region": "sand"}]
// A region is one shape or a list of shapes; a shape is a polygon (a list of at least three
// points) or a rectangle {"rect": [xMin, yMin, xMax, yMax]}.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace app {

/// One shape of a region: the corners of a polygon in order (a rectangle has four).
struct RegionShape {
    std::vector<Vec2> points;
    /// Written back as {"rect": ...} rather than as its four corners.
    bool isRect = false;

    bool operator==(const RegionShape&) const = default;
};

/// A named part of the picture; a point is in it when it is in any of its shapes.
using SceneRegions = std::map<std::string, std::vector<RegionShape>>;

struct SceneGoal {
    enum class Kind { Count, Near, Inside };
    Kind kind = Kind::Count;
    /// The tag counted, the first of a near pair, or the tag that must be inside.
    std::string tag;
    /// Near: the second tag of the pair.
    std::string otherTag;
    /// Count and inside: how many stickers it takes (a count of "moreThan n" needs n + 1).
    int atLeast = 1;
    /// Count: the file says "moreThan" (atLeast - 1), not "atLeast".
    bool writtenAsMoreThan = false;
    /// Near: the pair must be strictly closer than this, in x and y.
    float within = 0;
    /// Inside: the name of a region of the scene.
    std::string region;

    bool operator==(const SceneGoal&) const = default;
};

}  // namespace app
