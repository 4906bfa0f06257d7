/*
 * Makes moving one sticker undoable by storing both absolute places, so repeated undo and redo add
 * up no rounding error. The journal line carries the positions alone, and the reader supplies the
 * draw order again.
 */
#include "session/DrawOrder.h"
#include "session/PaintItem.h"
#include "session/edits/EditReader.h"
#include "session/edits/Edits.h"

namespace app {
namespace {

class Drag : public Edit {
  public:
    Drag(int index, StickerPlace from, StickerPlace to) : index_(index), from_(from), to_(to) {}
    void Apply(GameControl&) override { PutSticker(index_, to_); }
    void Revert(GameControl&) override { PutSticker(index_, from_); }
    nlohmann::json Write() const override {
        return {{"edit", "drag"},
                {"index", index_},
                {"from", VecJson(from_.position)},
                {"to", VecJson(to_.position)}};
    }

  private:
    int index_;
    StickerPlace from_, to_;
};

// The line keeps the places; the height part of the draw order follows from them.
[[maybe_unused]] const bool registered =
    RegisterEditReader("drag", [](GameControl&, const nlohmann::json& j) {
        const int index = j.at("index").get<int>();
        const Vec3 from = VecOf(j.at("from")), to = VecOf(j.at("to"));
        // A replay reads the line before making the move, so the sticker's present autoOrder
        // belongs to the start. The height gives it when no sticker has this index.
        const PaintItem* item = StickerAt(index);
        return DragEdit(index, {from, item ? item->autoOrder : AutoOrderFor(from.y)},
                        {to, AutoOrderFor(to.y)});
    });

}  // namespace

std::unique_ptr<Edit> DragEdit(int index, StickerPlace from, StickerPlace to) {
    return std::make_unique<Drag>(index, from, to);
}

}  // namespace app
