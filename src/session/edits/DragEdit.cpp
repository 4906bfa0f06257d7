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

}  // namespace

std::unique_ptr<Edit> DragEdit(int index, StickerPlace from, StickerPlace to) {
    return std::make_unique<Drag>(index, from, to);
}

}  // namespace app
