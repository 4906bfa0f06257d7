/*
 * Lays text out into a cached picture and draws it aligned within the widget's frame. Draw and
 * Appearance both go through Place, which has Rebuild refresh the picture and then positions it.
 * Rebuild renders again when the string from Key changes, so whatever affects the glyphs must be
 * part of both Inputs and Key. PreferredSize measures at scale 1 with a cache of its own and
 * leaves the picture alone.
 */
#include "platform/ui/TextLabel.h"

#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Node.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/LayoutRect.h"

namespace app {

namespace {
// One list serves both registrations, so a field added here reaches plain and rich labels alike.
template <class T>
void LabelFields(TypeBuilder<T>& t) {
    t.template Field<std::string>("text", &T::text);
    t.template Field<float>("fontSize", &T::fontSize);
    t.template Field<bool>("bold", &T::bold);
    t.template Field<TextAnchor>("alignment", &T::alignment);
    t.template Field<bool>("wrap", &T::wrap);
    t.template Field<float>("lineSpacing", &T::lineSpacing);
    t.template Field<float>("minFontSize", &T::minFontSize);
    t.template Field<Color>("color", &T::color);
    t.template Field<bool>("raycastTarget", &T::raycastTarget);
}
}  // namespace

RUNTIME_COMPONENT(TextLabel) {
    LabelFields(t);
}
RUNTIME_COMPONENT(RichTextLabel) {
    LabelFields(t);
}

TextLabel::TextLabel() : TextLabel(false) {}
TextLabel::TextLabel(bool rich) : rich_(rich) {
    // Replaces the white default of Widget; both label types pass through this constructor.
    color = {0.2f, 0.2f, 0.2f, 1.0f};
}

void TextLabel::SetText(const std::string& t) {
    if (t == text) return;
    text = t;
    Node::MarkVisualChange();
}

void TextLabel::SetFontSize(float size) {
    if (size == fontSize) return;
    fontSize = size;
    Node::MarkVisualChange();
}

void TextLabel::SetAlignment(TextAnchor a) {
    if (a == alignment) return;
    alignment = a;
    Node::MarkVisualChange();
}

// Alpha is left out because it is applied when drawing, so fading a label needs no new picture.
std::string TextLabel::Key(float scale, float width, float height) const {
    char buf[200];
    // The height matters only to a text that may shrink.
    std::snprintf(buf, sizeof buf, "|%g|%d|%d|%d|%g|%g|%g|%g,%g,%g|%d|%g|%g", fontSize, bold,
                  static_cast<int>(alignment), wrap, lineSpacing, scale, width, color.r, color.g,
                  color.b, rich_, minFontSize, minFontSize > 0 ? height : 0);
    return text + buf;
}

std::vector<TextRun> TextLabel::Runs(float size) const {
    TextStyle base;
    base.size = size;
    base.bold = bold;
    // Glyphs are rendered opaque; Draw applies the label's alpha, and using it here as well would
    // count it twice.
    base.color = {color.r, color.g, color.b, 1};
    return rich_ ? ParseRichText(text, base) : std::vector<TextRun>{{text, base}};
}

TextBlockOptions TextLabel::Options(float scale, float width) const {
    TextBlockOptions o;
    o.scale = scale;
    o.maxWidth = wrap ? width : 0;
    o.lineSpacing = lineSpacing;
    // The remainder by 3 is the column and the quotient, used in Place, is the row.
    const int h = static_cast<int>(alignment) % 3;
    o.align = h == 0 ? TextHAlign::Left : h == 1 ? TextHAlign::Center : TextHAlign::Right;
    return o;
}

// With fontSize 36 and minFontSize 30 this tries 36, 34 and 32, then returns 30 without measuring
// it, so the smallest size may still overflow. A minimum of zero or less, or one not below
// fontSize, turns shrinking off.
float TextLabel::FittedSize(float scale, float width, float height) const {
    if (minFontSize <= 0 || minFontSize >= fontSize) return fontSize;
    TextBlockOptions o = Options(scale, width);
    o.measureOnly = true;
    for (float size = fontSize; size > minFontSize; size -= 2) {
        SDL_Point block{0, 0};
        RenderTextBlock(Runs(size), o, &block);
        if (block.x <= width + 0.5f && block.y <= height + 0.5f) return size;
    }
    return minFontSize;
}

void TextLabel::Rebuild(float scale, float width, float height) {
    // Asked every frame the interface changes: compare the numbers before formatting them.
    const Inputs now{text,  fontSize,    bold,  static_cast<int>(alignment),
                     wrap,  lineSpacing, scale, width,
                     color, minFontSize, height};
    // built_ forces the first pass, when inputs_ holds defaults rather than a real build.
    if (built_ && now == inputs_) return;
    const std::string key = Key(scale, width, height);
    built_ = true;
    inputs_ = now;
    keyHash_ = std::hash<std::string>{}(key);
    // Inputs can differ while the key does not, as after a change of alpha, or of height with
    // shrinking off. inputs_ is already updated by then, so the next call returns at the first
    // check.
    if (key == key_) return;
    key_ = key;
    picture_ = Texture::FromSurface(
        RenderTextBlock(Runs(FittedSize(scale, width, height)), Options(scale, width), &size_));
    ++renders_;
}

Vec2 TextLabel::PreferredSize() {
    const LayoutRect* r = Rect();
    const float width = r ? r->LocalRect().w : 0, height = r ? r->LocalRect().h : 0;
    // Measured apart from the drawn picture, so asking every frame costs no rendering.
    const std::string key = Key(1, width, height);
    // A key contains at least its separators, so it cannot equal the initially empty measuredKey_
    // and the first call measures.
    if (key != measuredKey_) {
        measuredKey_ = key;
        TextBlockOptions o = Options(1, width);
        o.measureOnly = true;
        SDL_Point size{0, 0};
        RenderTextBlock(Runs(FittedSize(1, width, height)), o, &size);
        measured_ = {static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    return measured_;
}

bool TextLabel::Place(const WidgetFrame& f, WidgetFrame& placed) {
    if (text.empty()) return false;
    const float scale = f.pixelScale > 0 ? f.pixelScale : 1;
    // Rounding down keeps changes below a pixel from causing a render: widths 100.2 and 100.8 both
    // give 100.
    Rebuild(scale, std::floor(f.dst.w), std::floor(f.dst.h));
    if (!picture_.Get()) return false;
    const float w = static_cast<float>(size_.x), h = static_cast<float>(size_.y);
    const int a = static_cast<int>(alignment);
    const float fx = static_cast<float>(a % 3) / 2.0f, fy = static_cast<float>(a / 3) / 2.0f;
    placed = f;
    // The fractions are 0, 0.5 or 1 of the free space: a 120 x 40 block in a 200 x 80 frame with
    // alignment value 5 moves by 80 and 20. A block larger than the frame gives negative space and
    // starts before it.
    placed.dst = {f.dst.x + (f.dst.w - w) * fx, f.dst.y + (f.dst.h - h) * fy, w, h};
    // The centre is relative to dst, so it is shifted back to keep the turn about the same screen
    // point.
    placed.center = {f.center.x - (placed.dst.x - f.dst.x), f.center.y - (placed.dst.y - f.dst.y)};
    drawn_ = placed.dst;
    return true;
}

WidgetAppearance TextLabel::Appearance(const WidgetFrame& f) {
    WidgetFrame placed;
    if (!Place(f, placed)) return {};
    WidgetAppearance a = Widget::Appearance(placed);
    // Place must have run first, since it brings keyHash_ up to date with the text.
    a.look = LookHash().Add(a.look).Add(keyHash_).Value();
    return a;
}

void TextLabel::Draw(SDL_Renderer* r, const WidgetFrame& f) {
    WidgetFrame placed;
    if (!Place(f, placed)) return;
    // The glyphs carry their colours; only the tint and the alpha are applied here.
    const Color t = Tint();
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    DrawTexture(r, picture_, placed,
                {byte(t.r), byte(t.g), byte(t.b), byte(color.a * t.a * f.alpha)});
}

}  // namespace app
