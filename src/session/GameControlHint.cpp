// GameControl: what the hint of a stuck player points at, from the goals and the stickers now.
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/LayoutRect.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"
#include "session/goals/HintChoice.h"

namespace app {

// Yields a plan only when every piece is at hand: a valid scene, a camera, a choice, and a live
// button with a layout rectangle. Otherwise the result is nullopt.
std::optional<GoalHint::Plan> GameControl::HintPlan() const {
    if (isFreedom || (sceneDesPanel && sceneDesPanel->ActiveInHierarchy())) return std::nullopt;
    if (curSceneIndex < 0 || curSceneIndex >= static_cast<int>(sceneDataList.size()))
        return std::nullopt;
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    // The choice works on plain 2D points, so each tag's stickers are reduced to their world x and
    // y.
    std::map<std::string, std::vector<Vec2>> tags;
    for (const auto& [tag, items] : PaintItem::tagItemDic)
        for (const PaintItem* p : items) tags[tag].push_back(p->GetNode()->Position().xy());
    const auto choice = goals::ChooseHint(*sceneDataList[static_cast<size_t>(curSceneIndex)],
                                          CurrentGoalProgress(), tags, pictureArea);
    if (!choice) return std::nullopt;
    // The choice names a button by id, which may have no live entry in the map.
    auto it = buttons.find(choice->buttonId);
    if (it == buttons.end() || !it->second) return std::nullopt;
    Node* button = it->second->GetNode();
    const LayoutRect* rect = button->GetComponent<LayoutRect>();
    if (!rect) return std::nullopt;
    const Rect r = rect->ScreenRect();
    // Both ends are in screen coordinates: the button's centre, where x 100 and width 80 give 140,
    // and the target converted from world space by the camera.
    return GoalHint::Plan{button,
                          {r.x + r.w / 2, r.y + r.h / 2},
                          camera->WorldToScreenPoint(Vec3(choice->target)).xy()};
}

}  // namespace app
