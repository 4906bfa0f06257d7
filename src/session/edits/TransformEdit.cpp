#include "session/edits/Edits.h"

namespace app {
namespace {

nlohmann::json PoseJson(const StickerPose& pose) {
    return {{"position", VecJson(pose.place.position)},
            {"scale", pose.transform.scale},
            {"rotation", pose.transform.rotation},
            {"flipX", pose.transform.flipX}};
}

class Transform : public Edit {
  public:
    Transform(int index, StickerPose from, StickerPose to) : index_(index), from_(from), to_(to) {}
    void Apply(GameControl&) override { PutSticker(index_, to_); }
    void Revert(GameControl&) override { PutSticker(index_, from_); }
    nlohmann::json Write() const override {
        return {{"edit", "transform"},
                {"index", index_},
                {"from", PoseJson(from_)},
                {"to", PoseJson(to_)}};
    }

  private:
    int index_;
    StickerPose from_, to_;
};

}  // namespace

std::unique_ptr<Edit> TransformEdit(int index, StickerPose from, StickerPose to) {
    return std::make_unique<Transform>(index, from, to);
}

}  // namespace app
