/*
 * Adds layout, text and image components to nodes the caller has already created, and hands back
 * the node or component so that calls can be nested.
 */
#include "ui/PanelParts.h"

#include "platform/scene/Node.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/LayoutRect.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextLabel.h"

namespace app {

Node* PlaceIn(Node* node, Vec2 position, Vec2 size) {
    auto* rect = node->AddComponent<LayoutRect>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return node;
}

Node* FillParent(Node* node) {
    auto* rect = node->AddComponent<LayoutRect>();
    // Anchors on opposite corners with a size delta of zero make the rectangle follow the parent's
    // size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return node;
}

TextLabel* AddLabel(Node* node, const std::string& text, float size) {
    auto* label = node->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->wrap = false;
    return label;
}

PushButton* AddColourButton(Node* node, Color color) {
    node->AddComponent<ImageWidget>()->SetColor(color);
    return node->AddComponent<PushButton>();
}

}  // namespace app
