#include "session/GameControl.h"
#include "session/edits/EditReader.h"
#include "session/edits/Edits.h"

namespace app {
namespace {

// Whole places rather than the move itself: adding and taking away the move again would not
// give back the same floating-point positions.
class MoveAll : public Edit {
  public:
    MoveAll(Vec3 move, PicturePlace before, PicturePlace after)
        : move_(move), before_(std::move(before)), after_(std::move(after)) {}
    void Apply(GameControl& gc) override { SetPicturePlace(gc, after_); }
    void Revert(GameControl& gc) override { SetPicturePlace(gc, before_); }
    nlohmann::json Write() const override {
        return {{"edit", "moveAll"}, {"move", VecJson(move_)}};
    }

  private:
    Vec3 move_;
    PicturePlace before_, after_;
};

// The places after the move are found by making it, as the move buttons do, and then put back.
[[maybe_unused]] const bool registered =
    RegisterEditReader("moveAll", [](GameControl& gc, const nlohmann::json& j) {
        const Vec3 move = VecOf(j.at("move"));
        PicturePlace before = CurrentPicturePlace(gc);
        gc.MovePicture(move);
        PicturePlace after = CurrentPicturePlace(gc);
        SetPicturePlace(gc, before);
        return MoveAllEdit(move, std::move(before), std::move(after));
    });

}  // namespace

std::unique_ptr<Edit> MoveAllEdit(Vec3 move, PicturePlace before, PicturePlace after) {
    return std::make_unique<MoveAll>(move, std::move(before), std::move(after));
}

}  // namespace app
