/*
 * Finds the first unmet goal that a sticker family can help with and works out where its sticker
 * should be dragged. ChooseHint keeps no state: it starts from the middle of the picture, refines
 * the target by the kind of goal, then looks up the family and clamps the target. The lookup
 * helpers return pointers into the caller's scene and tag map, so these must outlive the use of
 * the result.
 */
#include "session/goals/HintChoice.h"

#include <algorithm>

namespace app::goals {
namespace {

const PaintItemData* FamilyWith(const SceneData& scene, const std::string& tag) {
    for (const PaintItemData& family : scene.paintItemDatas)
        for (const SpriteData& v : family.spriteDatas)
            if (v.tag == tag) return &family;
    return nullptr;
}

// A tag with an empty list counts as absent, so a non-null result has a front element.
const std::vector<Vec2>* Placed(const std::map<std::string, std::vector<Vec2>>& tags,
                                const std::string& tag) {
    auto it = tags.find(tag);
    return it == tags.end() || it->second.empty() ? nullptr : &it->second;
}

Vec2 Middle(Rect r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

Vec2 Clamp(Rect r, Vec2 p) {
    return {std::clamp(p.x, r.x, r.x + r.w), std::clamp(p.y, r.y, r.y + r.h)};
}

// An unknown region, or one whose first shape has no points, falls back to the middle of the
// picture.
Vec2 RegionMiddle(const SceneData& scene, const std::string& region, Rect picture) {
    auto it = scene.regions.find(region);
    if (it == scene.regions.end() || it->second.empty() || it->second[0].points.empty())
        return Middle(picture);
    const std::vector<Vec2>& points = it->second[0].points;
    Vec2 sum;
    for (Vec2 p : points) sum = sum + p;
    const Vec2 mean = sum * (1.0f / static_cast<float>(points.size()));
    // A region may reach past the picture: the part of it the player can see is aimed at.
    Rect seen = picture;
    float xMin = points[0].x, xMax = xMin, yMin = points[0].y, yMax = yMin;
    for (Vec2 p : points) {
        xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    }
    seen.x = std::max(picture.x, xMin);
    seen.y = std::max(picture.y, yMin);
    // Uses the left edge already moved into the picture. For a picture from 0 to 10 and points
    // from 6 to 14, seen.x is 6 and the width 4, so the aim is 8.
    seen.w = std::min(picture.x + picture.w, xMax) - seen.x;
    seen.h = std::min(picture.y + picture.h, yMax) - seen.y;
    // The region lies wholly outside the picture; ChooseHint later clamps this mean to the
    // picture's edge.
    if (seen.w <= 0 || seen.h <= 0) return mean;
    const Vec2 inSight = Middle(seen);
    // In a bent shape the middle of the visible box can fall outside the shape, and the mean of
    // the points is taken instead.
    return InsideShape(it->second[0], inSight) ? inSight : mean;
}

}  // namespace

std::optional<HintChoice> ChooseHint(const SceneData& scene,
                                     const std::vector<GoalProgress>& progress,
                                     const std::map<std::string, std::vector<Vec2>>& tags,
                                     Rect picture) {
    for (size_t i = 0; i < scene.goals.size() && i < progress.size(); ++i) {
        if (progress[i].Met()) continue;
        const SceneGoal& goal = scene.goals[i];
        std::string tag = goal.tag;
        Vec2 target = Middle(picture);
        if (goal.kind == SceneGoal::Kind::Inside) {
            target = RegionMiddle(scene, goal.region, picture);
        } else if (goal.kind == SceneGoal::Kind::Near) {
            const std::vector<Vec2>* a = Placed(tags, goal.tag);
            const std::vector<Vec2>* b = Placed(tags, goal.otherTag);
            // The missing one goes beside the one there; with both there, another of the first
            // goes beside the second. A family must carry the tag to be pressed.
            if (a && !b && FamilyWith(scene, goal.otherTag)) {
                tag = goal.otherTag;
                target = a->front();
            } else if (b) {
                target = b->front();
            }
            // The chosen tag may belong to decorations only, which no button offers. The roles are
            // then swapped: the other tag is dragged beside a placed sticker of the first, or to
            // the middle when there is none.
            if (!FamilyWith(scene, tag) && FamilyWith(scene, goal.otherTag)) {
                tag = goal.otherTag;
                target = a ? a->front() : Middle(picture);
            }
        }
        const PaintItemData* family = FamilyWith(scene, tag);
        // No button offers this tag, so a later unmet goal gets its chance.
        if (!family) continue;
        return HintChoice{family->buttonId, i, Clamp(picture, target)};
    }
    return std::nullopt;
}

}  // namespace app::goals
