#pragma once
// Base of the interface's drawn elements (images, texture widgets, labels). A widget draws
// into its node's layout rectangle, multiplied by its colour, its tint (set by buttons) and
// the alpha of every GroupFade above it. With raycastTarget on, it catches the pointer for
// the interface (and so for IsPointerOverUI). A widget gives its node a layout rectangle.
#include <SDL.h>

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class LayoutRect;
class Texture;

/// Where and how a widget draws this frame.
struct WidgetFrame {
    SDL_FRect dst;         ///< screen rectangle, SDL's top-left origin
    SDL_FPoint center;     ///< rotation centre inside dst
    double angle = 0;      ///< degrees clockwise on screen
    float alpha = 1;       ///< GroupFade alpha above it
    float pixelScale = 1;  ///< screen pixels per local unit (text renders at this density)
};

/// What a widget puts on the screen in a frame: the rectangle its pixels fall in (before the
/// frame's turn; empty when it draws nothing) and a number for everything they depend on.
struct WidgetAppearance {
    SDL_FRect area{0, 0, 0, 0};
    std::uint64_t look = 0;
};

class Widget : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(Color c);
    /// A second colour multiplied in (push buttons tint their target with it).
    Color Tint() const { return tint_; }
    void SetTint(Color c);
    /// Colour x tint x fade alpha, in bytes.
    SDL_Color DrawColor(float alpha) const;

    LayoutRect* Rect() const;
    /// True when a point in the canvas's space lies on the widget.
    virtual bool Hit(Vec2 canvasPoint) const;
    virtual void Draw(SDL_Renderer* renderer, const WidgetFrame& frame) = 0;
    /// How the widget will draw `frame`, so that only what changed is drawn again. This one
    /// covers the frame, its colour and tint; a widget that draws from more (a picture, a text)
    /// or elsewhere adds its own.
    virtual WidgetAppearance Appearance(const WidgetFrame& frame);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Draws a texture over the whole frame, tinted.
    void DrawTexture(SDL_Renderer* renderer, const Texture& texture,
                     const WidgetFrame& frame) const;
    /// The same with a colour of the caller's (labels, whose glyphs carry their own colours),
    /// and optionally only the part `source` of the texture.
    static void DrawTexture(SDL_Renderer* renderer, const Texture& texture,
                            const WidgetFrame& frame, SDL_Color mod,
                            const SDL_Rect* source = nullptr);

  private:
    Color tint_ = Color::White();
};

}  // namespace app
