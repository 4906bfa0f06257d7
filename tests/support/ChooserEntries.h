#pragma once
// The chooser's entry of a scene: the story's scenes stand first, so an entry's place is not
// its scene's index.
#include <algorithm>
#include <vector>

#include "catalogue/StoryOrder.h"
#include "platform/scene/Node.h"
#include "session/GameControl.h"

namespace app::test {

inline Node* ChooserEntryOf(const Node* content, const GameControl& gc, int scene) {
    const std::vector<int> order =
        ChooserOrder(gc.storyOrder, static_cast<int>(gc.sceneDataList.size()));
    const auto at = std::find(order.begin(), order.end(), scene);
    if (!content || at == order.end()) return nullptr;
    const size_t k = static_cast<size_t>(at - order.begin());
    return k < content->ChildCount() ? content->Child(k) : nullptr;
}

}  // namespace app::test
