/*
 * Makes clearing the whole picture undoable: the constructor saves each sticker's state and the
 * current place, and Revert builds the stickers again from them.
 */
#include "session/GameControl.h"
#include "session/PaintItem.h"
#include "session/edits/EditReader.h"
#include "session/edits/Edits.h"

namespace app {
namespace {

class Restart : public Edit {
  public:
    Restart(GameControl& gc, PicturePlace after)
        : before_(CurrentPicturePlace(gc)), after_(std::move(after)) {
        for (const PaintItem* item : PaintItem::allPaintItems)
            stickers_.push_back(StickerStateOf(*item));
        // No sticker is left after Apply, so just the decorations and the offset are put in place.
        after_.stickers.clear();
    }
    void Apply(GameControl& gc) override {
        // Going from last to first keeps the remaining indexes valid: with 3 stickers, i is 2, 1,
        // 0.
        for (int i = static_cast<int>(PaintItem::allPaintItems.size()); i-- > 0;)
            RemoveStickerAt(gc, i);
        SetPicturePlace(gc, after_);
    }
    void Revert(GameControl& gc) override {
        for (size_t i = 0; i < stickers_.size(); ++i)
            MakeStickerAt(gc, stickers_[i], static_cast<int>(i));
        // Comes after the stickers are made, because their places are applied by index.
        SetPicturePlace(gc, before_);
        gc.SetSelectedPaintItem(nullptr);
    }
    nlohmann::json Write() const override {
        // The line holds the number of stickers, and the reader takes their states from the
        // picture.
        return {{"edit", "restart"},
                {"stickers", stickers_.size()},
                {"offset", VecJson(after_.offset)}};
    }

  private:
    std::vector<StickerState> stickers_;
    PicturePlace before_, after_;
};

[[maybe_unused]] const bool registered =
    RegisterEditReader("restart", [](GameControl& gc, const nlohmann::json& j) {
        return RestartEdit(gc, gc.PlaceAfterRestart(VecOf(j.at("offset"))));
    });

}  // namespace

std::unique_ptr<Edit> RestartEdit(GameControl& gc, PicturePlace after) {
    return std::make_unique<Restart>(gc, std::move(after));
}

}  // namespace app
