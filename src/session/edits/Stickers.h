#pragma once
// The placed stickers as the edit journal sees them: by their place in the placed-sticker
// registry (which is also the order of the save), and by the record the save keeps of each.
// Entries undo in the reverse order they were made, so a place in the registry names the same
// sticker whenever an entry is applied or reverted.
#include <nlohmann/json.hpp>
#include <vector>

#include "catalogue/PaintItemPositionData.h"
#include "platform/core/Math.h"

namespace bix {

class GameControl;
class PaintItem;

/// The sticker's record as a save stores it.
PaintItemPositionData StickerRecord(const PaintItem& item);
/// The sticker's place in PaintItem::allPaintItems, or -1.
int StickerIndex(const PaintItem* item);
PaintItem* StickerAt(int index);
/// Makes the sticker of `record` from its family's source button and puts it at `index` of the
/// registry at once; selected like a sticker from a source button. Null when the family or
/// variant is gone.
PaintItem* MakeStickerAt(GameControl& gc, const PaintItemPositionData& record, int index);
/// Takes the sticker at `index` out of the registries at once and destroys it.
void RemoveStickerAt(GameControl& gc, int index);

/// Where every placed sticker and fixed decoration stands, and the picture offset.
struct PicturePlace {
    std::vector<Vec3> stickers, decorations;
    Vec3 offset;
};
PicturePlace CurrentPicturePlace(const GameControl& gc);
/// Puts the stickers and decorations back where `place` says (as many as both have).
void SetPicturePlace(GameControl& gc, const PicturePlace& place);

nlohmann::json RecordJson(const PaintItemPositionData& record);
nlohmann::json VecJson(Vec3 v);

}  // namespace bix
