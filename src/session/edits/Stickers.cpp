/*
 * Gives the edits their common steps: finding stickers by registry index, saving their state,
 * making, moving and removing them, and turning records into JSON and back. Edits hold indexes and
 * copied values, not pointers, because a removed sticker is destroyed and undo makes a new object.
 * An index fits the registry as it was at that step, so edits have to be undone and redone in
 * order.
 */
#include "session/edits/Stickers.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/PaintItemButton.h"

namespace app {

StickerState StickerStateOf(const PaintItem& item) {
    StickerState state{
        {.buttonId = item.paintItemButton ? item.paintItemButton->buttonId : std::string(),
         .spriteId = item.id,
         .itemPosition = item.GetNode()->Position(),
         .order = item.offsetOrder},
        item.autoOrder};
    // Fills in scale, rotation and mirror, which the initialiser above leaves at their defaults.
    item.Transform().WriteTo(state.record);
    return state;
}

StickerPose StickerPoseOf(const PaintItem& item) {
    return {{item.GetNode()->Position(), item.autoOrder}, item.Transform()};
}

void PutSticker(int index, const StickerPose& pose) {
    // The transform goes first, so the stored position and draw order have the last word.
    if (PaintItem* item = StickerAt(index)) item->SetTransform(pose.transform);
    PutSticker(index, pose.place);
}

void PutSticker(int index, StickerPlace place) {
    if (PaintItem* item = StickerAt(index)) {
        item->GetNode()->SetPosition(place.position);
        item->KeepAutoOrder(place.autoOrder);
    }
}

int StickerIndex(const PaintItem* item) {
    const auto& all = PaintItem::allPaintItems;
    auto it = std::find(all.begin(), all.end(), item);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

PaintItem* StickerAt(int index) {
    const auto& all = PaintItem::allPaintItems;
    // An index out of range, such as the -1 of StickerIndex, gives null, and the callers then do
    // nothing.
    return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)]
                                                                 : nullptr;
}

PaintItem* MakeStickerAt(GameControl& gc, const PaintItemPositionData& record, int index) {
    auto button = gc.buttons.find(record.buttonId);
    // A record whose button is not in the scene makes no sticker, and the registry stays as it
    // was.
    if (button == gc.buttons.end() || !button->second) return nullptr;
    PaintItem* item =
        button->second->SetPaintItem(record.spriteId, record.itemPosition, record.order, Vec3());
    if (!item) return nullptr;
    // Of brings the values into range: scale 5 becomes 3 and rotation 270 becomes -90.
    item->SetTransform(StickerTransform::Of(record));
    item->Register(index);
    return item;
}

PaintItem* MakeStickerAt(GameControl& gc, const StickerState& state, int index) {
    PaintItem* item = MakeStickerAt(gc, state.record, index);
    // The record has no autoOrder, so a saved state hands it over separately.
    if (item) item->KeepAutoOrder(state.autoOrder);
    return item;
}

void RemoveStickerAt(GameControl& gc, int index) {
    PaintItem* item = StickerAt(index);
    if (!item) return;
    // The controller's three references are cleared if they point to this sticker, before its node
    // is destroyed.
    if (gc.curSelectPaintItem.Get() == item) gc.curSelectPaintItem.Reset();
    if (gc.curPaintItem.Get() == item) gc.curPaintItem.Reset();
    if (gc.curClickedPaintItem.Get() == item) gc.curClickedPaintItem.Reset();
    item->Unregister();
    Destroy(item->GetNode());
}

// Places are stored in registry order without ids, so SetPicturePlace fits them correctly only to
// the same stickers in the same order.
PicturePlace CurrentPicturePlace(const GameControl& gc) {
    PicturePlace place{.offset = gc.paintItemRootOffset};
    place.stickers.reserve(PaintItem::allPaintItems.size());
    for (const PaintItem* p : PaintItem::allPaintItems)
        place.stickers.push_back({p->GetNode()->Position(), p->autoOrder});
    for (const PaintItem* p : PaintItem::staticItems)
        place.decorations.push_back(p->GetNode()->Position());
    return place;
}

void SetPicturePlace(GameControl& gc, const PicturePlace& place) {
    for (size_t i = 0; i < place.stickers.size(); ++i)
        PutSticker(static_cast<int>(i), place.stickers[i]);
    const auto& decorations = PaintItem::staticItems;
    // The shorter list sets the end; decorations without a stored place stay where they are.
    for (size_t i = 0; i < std::min(decorations.size(), place.decorations.size()); ++i)
        decorations[i]->GetNode()->SetPosition(place.decorations[i]);
    gc.paintItemRootOffset = place.offset;
}

nlohmann::json VecJson(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// The keys must match those read by RecordOf.
nlohmann::json RecordJson(const PaintItemPositionData& record) {
    return {{"buttonId", record.buttonId},
            {"spriteId", record.spriteId},
            {"position", VecJson(record.itemPosition)},
            {"order", record.order},
            {"scale", record.scale},
            {"rotation", record.rotation},
            {"flipX", record.flipX}};
}

Vec3 VecOf(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

PaintItemPositionData RecordOf(const nlohmann::json& j) {
    // A missing required key makes at throw, and ReadEdit then skips the entry. Scale, rotation
    // and flipX may be absent and become 1, 0 and false.
    return {.buttonId = j.at("buttonId").get<std::string>(),
            .spriteId = j.at("spriteId").get<std::string>(),
            .itemPosition = VecOf(j.at("position")),
            .order = j.at("order").get<int>(),
            .scale = j.value("scale", 1.0f),
            .rotation = j.value("rotation", 0.0f),
            .flipX = j.value("flipX", false)};
}

}  // namespace app
