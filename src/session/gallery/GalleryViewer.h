#pragma once
// One picture over the whole screen. A swipe to the left (or the Right arrow key) asks for the
// next picture, to the right (or Left) for the one before. The row of per-picture actions
// along the bottom is where the buttons that act on the picture shown go.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace app {
class Node;
class PushButton;
class TextureWidget;
}  // namespace app

namespace app::gallery {

class GalleryViewer {
  public:
    /// Share of the screen's width a swipe must travel.
    static constexpr float kSwipeShare = 0.08f;
    using Command = std::function<void()>;

    /// Builds the view over `panel`; `back` returns to the grid.
    void Build(Node* panel, Command back, Command previous, Command next);
    /// A button in the row of per-picture actions, in the order added.
    PushButton* AddAction(const std::string& name, const std::string& icon, Command command);
    /// Shows a picture (a thumbnail first, then the full picture once decoded).
    void ShowPicture(const Texture& picture, bool broken);
    Node* Actions() const { return actions_; }
    Node* Panel() const { return panel_; }

  private:
    void Swipe(Vec2 from, Vec2 to);
    Node* panel_ = nullptr;
    Node* actions_ = nullptr;
    Node* broken_ = nullptr;
    TextureWidget* picture_ = nullptr;
    Command previous_, next_;
    Vec2 pressAt_;
};

}  // namespace app::gallery
