/*
 * Makes deleting a sticker undoable: the constructor saves its state, Apply removes it by index
 * and Revert makes it again at the same index.
 */
#include "session/PaintItem.h"
#include "session/edits/EditReader.h"
#include "session/edits/Edits.h"

namespace app {
namespace {

class Delete : public Edit {
  public:
    explicit Delete(int index) : index_(index) {
        // Must run before Apply, which destroys the sticker.
        if (const PaintItem* item = StickerAt(index)) state_ = StickerStateOf(*item);
    }
    void Apply(GameControl& gc) override { RemoveStickerAt(gc, index_); }
    void Revert(GameControl& gc) override { MakeStickerAt(gc, state_, index_); }
    nlohmann::json Write() const override {
        // The reader uses just the index and takes the state from the picture again.
        return {{"edit", "delete"}, {"index", index_}, {"sticker", RecordJson(state_.record)}};
    }

  private:
    int index_;
    StickerState state_;
};

[[maybe_unused]] const bool registered = RegisterEditReader(
    "delete",
    [](GameControl&, const nlohmann::json& j) { return DeleteEdit(j.at("index").get<int>()); });

}  // namespace

std::unique_ptr<Edit> DeleteEdit(int index) {
    return std::make_unique<Delete>(index);
}

}  // namespace app
