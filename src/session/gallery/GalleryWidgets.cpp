/*
 * Fits components onto a node the caller already has: the two rectangle helpers place it and hand
 * it back, so their calls can be nested in IconButton or Caption, which give it its content.
 */
#include "session/gallery/GalleryWidgets.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/TextLabel.h"
#include "ui/AnimatedButton.h"

namespace app::gallery {

Node* Anchored(Node* node, Vec2 anchor, Vec2 offset, Vec2 size) {
    auto* rect = node->AddComponent<LayoutRect>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return node;
}

Node* Fill(Node* node, float insetTop) {
    auto* rect = node->AddComponent<LayoutRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0});
    // With stretched anchors the size is a difference from the parent's, and the pivot at the
    // bottom puts the whole loss at the top: a parent 1080 high with an inset of 120 leaves 960.
    rect->SetSizeDelta({0, -insetTop});
    rect->SetAnchoredPosition({0, 0});
    return node;
}

PushButton* IconButton(Node* node, const std::string& icon) {
    auto* image = node->AddComponent<ImageWidget>();
    image->SetSprite(Sprite::Load("sprites/icons/" + icon + ".svg"));
    image->preserveAspect = true;
    return node->AddComponent<AnimatedButton>();
}

TextLabel* Caption(Node* node, const std::string& text, float size) {
    auto* label = node->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    label->wrap = false;
    // Lets a press through to whatever lies under the text.
    label->raycastTarget = false;
    return label;
}

}  // namespace app::gallery
