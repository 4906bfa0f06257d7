#pragma once
// Draws a sprite at its node in the world. Higher draw orders are drawn on top; equal ones in
// the order the views were created. The fields are public for scene files; at run time change
// them through the setters, which tell the runtime that the frame must be drawn again.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SlotList.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace app {

class SpriteView : public Component {
  public:
    Sprite sprite;
    int drawOrder = 0;
    /// Mirrors the picture about the pivot's vertical line.
    bool flipX = false;
    /// Multiplies the picture's colour and alpha.
    Color color = Color::White();
    /// Plain when empty.
    Material material;

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(const Sprite& s);
    int DrawOrder() const { return drawOrder; }
    void SetDrawOrder(int order);
    bool FlipX() const { return flipX; }
    void SetFlipX(bool flip);
    Color GetColor() const { return color; }
    void SetColor(Color c);
    const Material& GetMaterial() const { return material; }
    void SetMaterial(const Material& m);

    /// The world renderer's note of where it last placed the view and what that depended on,
    /// so that a view nobody moved costs no placing.
    struct Placed {
        // transforms: the node's world transform version.
        std::uint64_t scene = 0, transforms = 0;
        const void *picture = nullptr, *look = nullptr;
        bool flipX = false;
        Color color;
        std::uint64_t hash = 0;  ///< everything the view's pixels depend on
        SDL_Rect bounds{};
        /// The picture that hides what is beneath it (none for a turned, faded or blended
        /// view), where it lands on the screen and how it is mirrored there.
        Texture cover;
        SDL_FRect coverAt{};
        int coverFlip = 0;
        bool upright = false;  ///< neither turned nor mirrored on the screen
    };
    mutable Placed lastPlaced;

    /// Creation order, the tie-break between equal draw orders.
    unsigned long long Serial() const { return serial_; }
    /// True when `a` is drawn below `b`.
    static bool DrawnBelow(const SpriteView* a, const SpriteView* b);
    /// Every enabled view on an active node, bottom first.
    static const std::vector<SpriteView*>& Sorted();
    /// A world point in the node's sprite frame (pivot at the origin, flip undone).
    Vec2 WorldToSprite(Vec2 world) const;

    SpriteView();
    void OnEnable() override;
    void OnDisable() override;

  private:
    unsigned long long serial_;
    std::size_t slot_ = 0;  // place among the enabled views
    using List = SlotList<SpriteView, &SpriteView::slot_>;
    static List& Views();
};

}  // namespace app
