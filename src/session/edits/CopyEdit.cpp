/*
 * Makes copying a sticker undoable: Apply makes it from its record at a stored registry index, and
 * Revert removes whatever sticker is at that index.
 */
#include "session/PaintItem.h"
#include "session/edits/EditReader.h"
#include "session/edits/Edits.h"

namespace app {
namespace {

class Copy : public Edit {
  public:
    // The index is the registry size before the copy exists: with 5 stickers it is 5.
    explicit Copy(const PaintItemPositionData& copy)
        : copy_(copy), index_(static_cast<int>(PaintItem::allPaintItems.size())) {}
    void Apply(GameControl& gc) override { MakeStickerAt(gc, copy_, index_); }
    void Revert(GameControl& gc) override { RemoveStickerAt(gc, index_); }
    nlohmann::json Write() const override {
        return {{"edit", "copy"}, {"sticker", RecordJson(copy_)}};
    }

  private:
    PaintItemPositionData copy_;
    int index_;
};

[[maybe_unused]] const bool registered = RegisterEditReader(
    "copy",
    [](GameControl&, const nlohmann::json& j) { return CopyEdit(RecordOf(j.at("sticker"))); });

}  // namespace

std::unique_ptr<Edit> CopyEdit(const PaintItemPositionData& copy) {
    return std::make_unique<Copy>(copy);
}

}  // namespace app
