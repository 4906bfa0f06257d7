/*
 * Makes placing a sticker from a button undoable, including the case where it replaces the fresh
 * one in gc.curPaintItem. The constructor saves that fresh sticker, so it must run before the
 * picture changes. Apply and Revert both update curPaintItem, because the next placing reads it to
 * decide what to replace.
 */
#include <optional>

#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/edits/EditReader.h"
#include "session/edits/Edits.h"

namespace app {
namespace {

class Place : public Edit {
  public:
    Place(GameControl& gc, const PaintItemPositionData& placed) : placed_(placed) {
        if (PaintItem* fresh = gc.curPaintItem.Get()) {
            replacedIndex_ = StickerIndex(fresh);
            if (replacedIndex_ >= 0) replaced_ = StickerStateOf(*fresh);
        }
        // The end of the registry once the replaced sticker is gone: with 5 stickers this is 4
        // when one is replaced, otherwise 5.
        placedIndex_ = static_cast<int>(PaintItem::allPaintItems.size()) - (replaced_ ? 1 : 0);
    }
    void Apply(GameControl& gc) override {
        if (replaced_) RemoveStickerAt(gc, replacedIndex_);
        gc.curPaintItem = MakeStickerAt(gc, placed_, placedIndex_);
    }
    void Revert(GameControl& gc) override {
        // The steps of Apply in reverse, so each index meets the registry it was counted for.
        RemoveStickerAt(gc, placedIndex_);
        gc.curPaintItem.Reset();
        if (replaced_) gc.curPaintItem = MakeStickerAt(gc, *replaced_, replacedIndex_);
    }
    nlohmann::json Write() const override {
        nlohmann::json j{{"edit", "place"}, {"sticker", RecordJson(placed_)}};
        if (replaced_) j["replaces"] = replacedIndex_;
        return j;
    }

  private:
    PaintItemPositionData placed_;
    std::optional<StickerState> replaced_;
    int replacedIndex_ = -1, placedIndex_ = 0;
};

// The sticker it replaced was the fresh one of the button at the time.
[[maybe_unused]] const bool registered =
    RegisterEditReader("place", [](GameControl& gc, const nlohmann::json& j) {
        // Set before PlaceEdit is called, as its constructor reads curPaintItem.
        if (j.contains("replaces"))
            gc.curPaintItem = StickerAt(j["replaces"].get<int>());
        else
            gc.curPaintItem.Reset();
        return PlaceEdit(gc, RecordOf(j.at("sticker")));
    });

}  // namespace

std::unique_ptr<Edit> PlaceEdit(GameControl& gc, const PaintItemPositionData& placed) {
    return std::make_unique<Place>(gc, placed);
}

}  // namespace app
