#pragma once
// A text label: UTF-8 text (Chinese included) in the interface font, laid out in its layout
// rectangle: wrapped at its width (unless wrap is off), each line aligned and the block placed
// by `alignment`. The rendered picture is kept until the text, size, colour, style, alignment
// or the rectangle's size on screen changes. A RichTextLabel reads markup (see RichText.h).
// Font sizes are in the canvas's units; the glyphs are rendered at the screen's density.
#include <string>

#include "platform/render/Texture.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Widget.h"

namespace app {

class TextLabel : public Widget {
  public:
    std::string text;
    float fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    /// Above 0: a text that does not fit the rectangle at fontSize is set smaller, in steps of
    /// two units, down to this size (a longer translation on a label of fixed size).
    float minFontSize = 0;

    TextLabel();
    const std::string& Text() const { return text; }
    void SetText(const std::string& t);
    void SetFontSize(float size);
    void SetAlignment(TextAnchor a);
    /// The text's own size in canvas units at the rectangle's current width.
    Vec2 PreferredSize();
    /// Times the picture was rendered (tests of the cache).
    int RenderCount() const { return renders_; }
    /// Where the text's picture was last placed for drawing (also when a scroll view hides it):
    /// screen pixels, SDL's top-left origin (the glyphs' block as laid out, which may reach
    /// past the rectangle).
    const SDL_FRect& DrawnRect() const { return drawn_; }

    void Draw(SDL_Renderer* renderer, const WidgetFrame& frame) override;
    /// The text's own block, which may reach past the frame.
    WidgetAppearance Appearance(const WidgetFrame& frame) override;

  protected:
    explicit TextLabel(bool rich);
    bool rich_;

  private:
    std::string Key(float scale, float width, float height) const;
    std::vector<TextRun> Runs(float size) const;
    TextBlockOptions Options(float scale, float width) const;
    /// The font size the text is set in within `width` x `height` pixels at `scale`.
    float FittedSize(float scale, float width, float height) const;
    void Rebuild(float scale, float width, float height);
    /// The picture made for `f` and where it is drawn; false when there is nothing to draw.
    bool Place(const WidgetFrame& f, WidgetFrame& placed);
    // What the picture was last made from.
    struct Inputs {
        std::string text;
        float fontSize;
        bool bold;
        int alignment;
        bool wrap;
        float lineSpacing, scale, width;
        Color color;
        float minFontSize, height;
        bool operator==(const Inputs&) const = default;
    };
    Inputs inputs_{};
    bool built_ = false;
    std::size_t keyHash_ = 0;
    std::string key_, measuredKey_;
    Vec2 measured_;
    Texture picture_;
    SDL_Point size_{0, 0};
    SDL_FRect drawn_{0, 0, 0, 0};
    int renders_ = 0;
};

class RichTextLabel : public TextLabel {
  public:
    RichTextLabel() : TextLabel(true) {}
};

}  // namespace app
