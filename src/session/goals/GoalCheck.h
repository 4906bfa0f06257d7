#pragma once
// How far the stickers of a scene are towards each of its goals, over a tag map: tag -> ordered
// list of stickers, fixed decorations included. A tag the map lacks counts as an empty list.
// Two stickers are near when their distance in x and y (depth ignored) is strictly below the
// limit; a sticker on the edge of a region counts as inside it.
//
// `Map` is any map from text to a list; `positionOf(element)` gives an element's world
// position (Vec2 or Vec3).
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/SceneGoals.h"
#include "platform/core/Math.h"

namespace app::goals {

/// Where a goal stands: `have` of the `need` it takes (a near pair is 0 or 1 of 1).
struct GoalProgress {
    int have = 0;
    int need = 1;
    bool Met() const { return have >= need; }
    bool operator==(const GoalProgress&) const = default;
};

bool InsideShape(const RegionShape& shape, Vec2 p);
bool InsideRegion(const std::vector<RegionShape>& region, Vec2 p);

template <class Map>
const typename Map::mapped_type* Find(const Map& tags, const std::string& tag) {
    auto it = tags.find(tag);
    return it == tags.end() ? nullptr : &it->second;
}

template <class P>
Vec2 Flat(const P& p) {
    return Vec2(p.x, p.y);
}

/// Some element of `a` is nearer than `limit` to some element of `b`; stops at the first pair.
/// The positions of `b` are taken once, on the first row: asking an element for its position
/// costs more than the comparison, and the walk meets each of them once per element of `a`.
template <class List, class PositionOf>
bool AnyNear(const List* a, const List* b, float limit, PositionOf positionOf) {
    if (!a || !b || a->empty()) return false;
    auto x = a->begin();
    const Vec2 first = Flat(positionOf(*x));
    std::vector<Vec2> others;
    others.reserve(b->size());
    for (const auto& y : *b) {
        others.push_back(Flat(positionOf(y)));
        if (Vec2::Distance(first, others.back()) < limit) return true;
    }
    for (++x; x != a->end(); ++x) {
        const Vec2 px = Flat(positionOf(*x));
        for (const Vec2& py : others)
            if (Vec2::Distance(px, py) < limit) return true;
    }
    return false;
}

template <class Map, class PositionOf>
GoalProgress Progress(const SceneGoal& goal, const SceneRegions& regions, const Map& tags,
                      PositionOf positionOf) {
    const auto* list = Find(tags, goal.tag);
    switch (goal.kind) {
        case SceneGoal::Kind::Count:
            return {list ? static_cast<int>(list->size()) : 0, goal.atLeast};
        case SceneGoal::Kind::Near:
            return {AnyNear(list, Find(tags, goal.otherTag), goal.within, positionOf) ? 1 : 0, 1};
        case SceneGoal::Kind::Inside: {
            auto region = regions.find(goal.region);
            int have = 0;
            if (list && region != regions.end())
                for (const auto& e : *list)
                    have += InsideRegion(region->second, Flat(positionOf(e)));
            return {have, goal.atLeast};
        }
    }
    return {};
}

template <class Map, class PositionOf>
std::vector<GoalProgress> ProgressOfAll(const std::vector<SceneGoal>& goals,
                                        const SceneRegions& regions, const Map& tags,
                                        PositionOf positionOf) {
    std::vector<GoalProgress> out;
    for (const SceneGoal& g : goals) out.push_back(Progress(g, regions, tags, positionOf));
    return out;
}

/// Every goal met; a scene without goals is complete.
template <class Map, class PositionOf>
bool AllMet(const std::vector<SceneGoal>& goals, const SceneRegions& regions, const Map& tags,
            PositionOf positionOf) {
    return std::all_of(goals.begin(), goals.end(), [&](const SceneGoal& g) {
        return Progress(g, regions, tags, positionOf).Met();
    });
}

}  // namespace app::goals
