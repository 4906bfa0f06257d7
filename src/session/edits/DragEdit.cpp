#include "platform/scene/Node.h"
#include "session/PaintItem.h"
#include "session/edits/Edits.h"

namespace bix {
namespace {

class Drag : public Edit {
  public:
    Drag(int index, Vec3 from, Vec3 to) : index_(index), from_(from), to_(to) {}
    void Apply(GameControl&) override { Put(to_); }
    void Revert(GameControl&) override { Put(from_); }
    nlohmann::json Write() const override {
        return {
            {"edit", "drag"}, {"index", index_}, {"from", VecJson(from_)}, {"to", VecJson(to_)}};
    }

  private:
    void Put(Vec3 at) const {
        if (PaintItem* item = StickerAt(index_)) {
            item->GetNode()->SetPosition(at);
            item->SetOrder();
        }
    }
    int index_;
    Vec3 from_, to_;
};

}  // namespace

std::unique_ptr<Edit> DragEdit(int index, Vec3 from, Vec3 to) {
    return std::make_unique<Drag>(index, from, to);
}

}  // namespace bix
