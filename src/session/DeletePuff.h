#pragma once
// The small puff left where a sticker was deleted: a few soft white clouds that drift apart,
// swell and fade within about half a second, then the puff removes itself. It is drawn above
// every sticker.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class DeletePuff : public Component {
  public:
    static constexpr int kPieces = 7;
    static constexpr float kSeconds = 0.55f;
    static constexpr int kDrawOrder = 1000000;

    /// A puff at the world point `at`, a child of `parent`.
    static DeletePuff* At(Node* parent, Vec3 at);

    /// Clouds still shown.
    size_t PiecesAlive() const;

  private:
    Task Play();
};

}  // namespace app
