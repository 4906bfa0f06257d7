#pragma once
// The placed stickers as the edit journal sees them: by their place in the placed-sticker
// registry (which is also the order of the save), and by the record the save keeps of each.
// Entries undo in the reverse order they were made, so a place in the registry names the same
// sticker whenever an entry is applied or reverted.
#include <nlohmann/json.hpp>
#include <vector>

#include "catalogue/PaintItemPositionData.h"
#include "platform/core/Math.h"
#include "session/StickerTransform.h"

namespace app {

class GameControl;
class PaintItem;

/// A sticker as a save stores it, with the height part of its draw order, which a move of the
/// whole picture leaves as it was.
struct StickerState {
    PaintItemPositionData record;
    int autoOrder = 0;
};
/// Where a sticker stands and the height part of its draw order.
struct StickerPlace {
    Vec3 position;
    int autoOrder = 0;
};

/// A place and the sticker's own transform: what a pinch or a transform button changes.
struct StickerPose {
    StickerPlace place;
    StickerTransform transform;
};

StickerState StickerStateOf(const PaintItem& item);
StickerPose StickerPoseOf(const PaintItem& item);
/// Puts the sticker at `index` at `place`.
void PutSticker(int index, StickerPlace place);
/// Puts the sticker at `index` at `pose`'s place with its transform.
void PutSticker(int index, const StickerPose& pose);
/// The sticker's place in PaintItem::allPaintItems, or -1.
int StickerIndex(const PaintItem* item);
PaintItem* StickerAt(int index);
/// Makes the sticker of `record` from its family's source button and puts it at `index` of the
/// registry at once; selected like a sticker from a source button. Null when the family or
/// variant is gone.
PaintItem* MakeStickerAt(GameControl& gc, const PaintItemPositionData& record, int index);
/// The same for a sticker made again as it was.
PaintItem* MakeStickerAt(GameControl& gc, const StickerState& state, int index);
/// Takes the sticker at `index` out of the registries at once and destroys it.
void RemoveStickerAt(GameControl& gc, int index);

/// Where every placed sticker and fixed decoration stands, and the picture offset.
struct PicturePlace {
    std::vector<StickerPlace> stickers;
    std::vector<Vec3> decorations;
    Vec3 offset;
};
PicturePlace CurrentPicturePlace(const GameControl& gc);
/// Puts the stickers and decorations back where `place` says (as many as both have).
void SetPicturePlace(GameControl& gc, const PicturePlace& place);

nlohmann::json RecordJson(const PaintItemPositionData& record);
nlohmann::json VecJson(Vec3 v);
/// The inverses, for entries read back from the journal; they throw on a line of another shape.
PaintItemPositionData RecordOf(const nlohmann::json& j);
Vec3 VecOf(const nlohmann::json& j);

}  // namespace app
