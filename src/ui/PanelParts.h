#pragma once
// The parts the panels built in code (the parents' gate, the parents' corner) are made of, in
// canvas units: placed rectangles, single-line labels and plain coloured buttons.
#include <string>

#include "platform/core/Math.h"

namespace app {

class Node;
class PushButton;
class TextLabel;

/// A rectangle of `size` centred `position` from the parent's centre.
Node* PlaceIn(Node* node, Vec2 position, Vec2 size);
/// A rectangle over the whole parent.
Node* FillParent(Node* node);
/// One line of text, centred.
TextLabel* AddLabel(Node* node, const std::string& text, float size);
/// A button drawn as its colour.
PushButton* AddColourButton(Node* node, Color color);

}  // namespace app
