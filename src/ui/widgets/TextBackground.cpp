/*
 * Start works out the margins and sizes the background; Update then compares the label's size with
 * the one last applied and calls ApplySize when they differ. The margins are not worked out again,
 * so moving the label later does not change them.
 */
#include "ui/widgets/TextBackground.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/LayoutRect.h"

namespace app {

RUNTIME_COMPONENT(TextBackground) {
    t.Field("text", &TextBackground::text);
    t.Field("backgroundImage", &TextBackground::backgroundImage);
    t.Field("offset", &TextBackground::offset);
}

RUNTIME_COMPONENT(RichTextBackground) {
    t.Field("text", &RichTextBackground::text);
    t.Field("backgroundImage", &RichTextBackground::backgroundImage);
    t.Field("offset", &RichTextBackground::offset);
}

namespace {
LayoutRect* RectOf(const Component* c) {
    return c ? c->GetComponent<LayoutRect>() : nullptr;
}
}  // namespace

template <class Label>
void TextBackgroundOf<Label>::Start() {
    LayoutRect* label = RectOf(text.Get());
    LayoutRect* background = RectOf(backgroundImage.Get());
    if (!label || !background) return;
    // An offset of 20 and a label 5 to the right of its background give a margin of 25, so a label
    // 200 wide gets a background 225 wide.
    widthOffset = offset.x + (label->GetNode()->Position().x - background->GetNode()->Position().x);
    heigthOffset = offset.y + (label->LocalRect().y - background->LocalRect().y);
    ApplySize();
}

template <class Label>
void TextBackgroundOf<Label>::ApplySize() {
    LayoutRect* label = RectOf(text.Get());
    LayoutRect* background = RectOf(backgroundImage.Get());
    if (!label || !background) return;
    const Vec2 size = label->Size();
    // Remembered for the comparison in Update, which skips the resize while the label keeps its
    // size.
    textWidth = size.x;
    textHeight = size.y;
    background->SetSize({textWidth + widthOffset, textHeight + heigthOffset});
}

template <class Label>
void TextBackgroundOf<Label>::Update() {
    LayoutRect* label = RectOf(text.Get());
    if (!label) return;
    const Vec2 size = label->Size();
    if (size.x != textWidth || size.y != textHeight) ApplySize();
}

// The template's bodies are in this source file, so a further label type needs its own line here
// to link.
template class TextBackgroundOf<TextLabel>;
template class TextBackgroundOf<RichTextLabel>;

}  // namespace app
