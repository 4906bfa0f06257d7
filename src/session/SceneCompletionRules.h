#pragma once
// The completion rules of the task scenes, over a tag map: tag -> ordered list of stickers.
// A tag is present when the map has a list for it (an empty list counts as 0). Two stickers
// are near when their distance in x and y (depth ignored) is strictly below the limit. The
// rules are bound to catalogue positions 0, 1 and 2; every other scene is complete.
//
// `Map` is any map from text to a list; `positionOf(element)` gives an element's world
// position (Vec2 or Vec3).
#include <string>

#include "platform/core/Math.h"

namespace bix::completion {

template <class Map>
const typename Map::mapped_type* Find(const Map& tags, const char* tag) {
    auto it = tags.find(tag);
    return it == tags.end() ? nullptr : &it->second;
}

/// Some element of `a` is nearer than `limit` to some element of `b`; stops at the first pair.
template <class List, class PositionOf>
bool AnyNear(const List* a, const List* b, float limit, PositionOf positionOf) {
    if (!a || !b) return false;
    for (const auto& x : *a) {
        const auto ax = positionOf(x);
        const Vec2 px(ax.x, ax.y);
        for (const auto& y : *b) {
            const auto by = positionOf(y);
            if (Vec2::Distance(px, Vec2(by.x, by.y)) < limit) return true;
        }
    }
    return false;
}

template <class List>
size_t CountOf(const List* list) {
    return list ? list->size() : 0;
}

template <class Map, class PositionOf>
bool Scene0Complete(const Map& tags, PositionOf positionOf) {
    const auto* home = Find(tags, "BixHome");
    const auto* station = Find(tags, "BusStation");
    const auto* road = Find(tags, "Road");
    if (!home || !station || !road) return false;
    if (!AnyNear(home, station, 5.0f, positionOf)) return false;
    // The station near a road need not be the one near the home.
    if (!AnyNear(station, road, 2.0f, positionOf)) return false;
    const auto* tree = Find(tags, "Tree");
    return tree && CountOf(tree) > 10;
}

template <class Map, class PositionOf>
bool Scene1Complete(const Map& tags, PositionOf positionOf) {
    const auto* tree = Find(tags, "Tree");
    const auto* key = Find(tags, "Key");
    if (!tree || !key || CountOf(tree) <= 12 || CountOf(key) == 0) return false;
    return AnyNear(tree, key, 2.0f, positionOf);
}

template <class Map, class PositionOf>
bool Scene2Complete(const Map& tags, PositionOf positionOf) {
    const auto* home = Find(tags, "BixHome");
    const auto* school = Find(tags, "School");
    const bool homeNearSchool = home && school && AnyNear(home, school, 6.0f, positionOf);
    const auto* house = Find(tags, "House");
    const auto* road = Find(tags, "Road");
    const bool enoughTown = house && road && CountOf(house) > 6 && CountOf(road) > 5;
    return homeNearSchool && enoughTown;
}

/// The rule of the scene at catalogue position `sceneIndex`.
template <class Map, class PositionOf>
bool IsSceneComplete(int sceneIndex, const Map& tags, PositionOf positionOf) {
    switch (sceneIndex) {
        case 0:
            return Scene0Complete(tags, positionOf);
        case 1:
            return Scene1Complete(tags, positionOf);
        case 2:
            return Scene2Complete(tags, positionOf);
        default:
            return true;
    }
}

}  // namespace bix::completion
