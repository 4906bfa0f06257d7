#include "keepsakes/SceneReplay.h"

#include <cmath>

#include "platform/core/Log.h"
#include "save/GameDataManager.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/edits/Stickers.h"
#include "tools/GameTools.h"

namespace app {
namespace {

bool Near(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

// The picture now is the saved one: the same stickers, in the same order, at the same places.
bool IsSaved(const GameControl& gc, const PaintSceneData& saved) {
    const auto& all = PaintItem::allPaintItems;
    if (all.size() != saved.paintItemsData.size() || !Near(gc.paintItemRootOffset, saved.offset))
        return false;
    for (size_t i = 0; i < all.size(); ++i) {
        const PaintItemPositionData now = StickerStateOf(*all[i]).record;
        const PaintItemPositionData& was = saved.paintItemsData[i];
        if (now.buttonId != was.buttonId || now.spriteId != was.spriteId ||
            now.order != was.order || !Near(now.itemPosition, was.itemPosition) ||
            !(StickerTransform::Of(now) == StickerTransform::Of(was)))
            return false;
    }
    return true;
}

// Decorations join the registry at their first frame; a replay moves them before that.
void Build(GameControl& gc, int index) {
    gc.curSceneIndex = index;
    gc.LoadScene(index, true);
    GameTools::SetObjActive(gc.sceneDesPanel.Get(), false);
    if (Node* root = gc.staticItemRoot.Get())
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (PaintItem* item = root->Child(i)->GetComponent<PaintItem>();
                item && !root->Child(i)->IsDestroying())
                item->Register(0);
}

}  // namespace

Replay SceneReplay(GameControl& gc, int index) {
    auto found = GameDataManager::paintSceneDataList.find(index);
    const PaintSceneData saved =
        found == GameDataManager::paintSceneDataList.end() ? PaintSceneData{} : found->second;
    Build(gc, index);
    const std::string journal = gc.picturePath + "SceneImage/" + std::to_string(index) + ".journal";
    ReplaySteps steps = ReplayStepsOf(journal, saved);
    if (steps.fromJournal) {
        // Played through once, unseen: the stickers go out of sight at once, not at the end of
        // the frame when the scene built again destroys them.
        Replay trial(steps);
        trial.Begin(gc);
        trial.AdvanceTo(gc, Replay::kSeconds);
        if (!IsSaved(gc, saved)) {
            Log::Info("The journal of scene " + std::to_string(index + 1) +
                      " does not lead to its saved picture: its saved stickers are replayed");
            steps = ReplayStepsOf(saved);
        }
        for (PaintItem* item : PaintItem::allPaintItems) item->GetNode()->SetActive(false);
        Build(gc, index);
    }
    Replay replay(std::move(steps));
    replay.Begin(gc);
    return replay;
}

}  // namespace app
