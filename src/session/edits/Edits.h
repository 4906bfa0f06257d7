#pragma once
// The entry types of the edit journal, one file each. Each maker takes the picture as it is
// right before the command (or, for Drag, Transform and MoveAll, the place before and after a
// change that has already happened) and returns the entry; the journal applies it or records it.
#include <memory>
#include <vector>

#include "catalogue/PaintItemPositionData.h"
#include "session/edits/Edit.h"
#include "session/edits/Stickers.h"

namespace app {

/// A new sticker from a source button; when `gc.curPaintItem` is still untouched it is replaced
/// (the variant flip of one button), and undo brings it back.
std::unique_ptr<Edit> PlaceEdit(GameControl& gc, const PaintItemPositionData& placed);
/// A press to release on the sticker at `index` that moved it from `from` to `to`.
std::unique_ptr<Edit> DragEdit(int index, StickerPlace from, StickerPlace to);
/// A change of the sticker at `index`'s size, turn or mirror (and the move that came with it):
/// one pinch, or one press of a transform button.
std::unique_ptr<Edit> TransformEdit(int index, StickerPose from, StickerPose to);
/// One layer step up or down of the sticker at `index`.
std::unique_ptr<Edit> LayerEdit(int index, bool up);
/// A copy of a sticker: `copy` is the new sticker, put at the end of the registry.
std::unique_ptr<Edit> CopyEdit(const PaintItemPositionData& copy);
/// The sticker at `index` taken away.
std::unique_ptr<Edit> DeleteEdit(int index);
/// The whole picture moved by `move`, from `before` to `after`.
std::unique_ptr<Edit> MoveAllEdit(Vec3 move, PicturePlace before, PicturePlace after);
/// Every sticker taken away and the picture put back at `after` (the stored offset).
std::unique_ptr<Edit> RestartEdit(GameControl& gc, PicturePlace after);

}  // namespace app
