/*
 * Keeps one sticker's change as two whole poses, so applying and reverting both come down to
 * putting a pose at the stored registry index, and the reader registered here rebuilds the edit
 * from the JSON that Write produces.
 */
#include "session/DrawOrder.h"
#include "session/edits/EditReader.h"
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

// The height part of the draw order is not in the JSON, so it is worked out again from the y of
// the position. A missing key throws instead of giving a half-filled pose.
StickerPose PoseOf(const nlohmann::json& j) {
    const Vec3 at = VecOf(j.at("position"));
    return {{at, AutoOrderFor(at.y)},
            StickerTransform{j.at("scale").get<float>(), j.at("rotation").get<float>(),
                             j.at("flipX").get<bool>()}};
}

// The constant exists for its initialiser, which registers the reader while the statics are set
// up. The name has to match the "edit" value in Write.
[[maybe_unused]] const bool registered =
    RegisterEditReader("transform", [](GameControl&, const nlohmann::json& j) {
        return TransformEdit(j.at("index").get<int>(), PoseOf(j.at("from")), PoseOf(j.at("to")));
    });

}  // namespace

std::unique_ptr<Edit> TransformEdit(int index, StickerPose from, StickerPose to) {
    return std::make_unique<Transform>(index, from, to);
}

}  // namespace app
