#pragma once
// Base of the interface's drawn elements (images, texture widgets, labels). A widget draws
// into its node's layout rectangle, multiplied by its colour, its tint (set by buttons) and
// the alpha of every GroupFade above it. With raycastTarget on, it catches the pointer for
// the interface (and so for IsPointerOverUI). A widget gives its node a layout rectangle.
#include <SDL.h>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace app {

class LayoutRect;

/// Where and how a widget draws this frame.
struct WidgetFrame {
    SDL_FRect dst;         ///< screen rectangle, SDL's top-left origin
    SDL_FPoint center;     ///< rotation centre inside dst
    double angle = 0;      ///< degrees clockwise on screen
    float alpha = 1;       ///< GroupFade alpha above it
    float pixelScale = 1;  ///< screen pixels per local unit (text renders at this density)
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

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Draws a texture over the whole frame, tinted.
    void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const WidgetFrame& frame) const;
    /// The same with a colour of the caller's (labels, whose glyphs carry their own colours),
    /// and optionally only the part `source` of the texture.
    static void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const WidgetFrame& frame,
                            SDL_Color mod, const SDL_Rect* source = nullptr);

  private:
    Color tint_ = Color::White();
};

}  // namespace app
