/*
 * Makes a single layer step undoable. The direction is stored in the kind name of the journal
 * line, so one class has two readers.
 */
#include "session/PaintItem.h"
#include "session/edits/EditReader.h"
#include "session/edits/Edits.h"

namespace app {
namespace {

class Layer : public Edit {
  public:
    Layer(int index, bool up) : index_(index), up_(up) {}
    void Apply(GameControl&) override { Step(up_); }
    // Undo takes the opposite step instead of restoring a stored order, so it relies on AddOrder
    // and ReduceOrder cancelling out.
    void Revert(GameControl&) override { Step(!up_); }
    nlohmann::json Write() const override {
        return {{"edit", up_ ? "layerUp" : "layerDown"}, {"index", index_}};
    }

  private:
    void Step(bool up) const {
        if (PaintItem* item = StickerAt(index_)) up ? item->AddOrder() : item->ReduceOrder();
    }
    int index_;
    bool up_;
};

// The second registration runs because the first returns true; a false there would skip it.
[[maybe_unused]] const bool registered =
    RegisterEditReader("layerUp",
                       [](GameControl&, const nlohmann::json& j) {
                           return LayerEdit(j.at("index").get<int>(), true);
                       }) &&
    RegisterEditReader("layerDown", [](GameControl&, const nlohmann::json& j) {
        return LayerEdit(j.at("index").get<int>(), false);
    });

}  // namespace

std::unique_ptr<Edit> LayerEdit(int index, bool up) {
    return std::make_unique<Layer>(index, up);
}

}  // namespace app
