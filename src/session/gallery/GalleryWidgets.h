#pragma once
// The few interface pieces the gallery builds in code: rectangles, icon buttons and labels.
#include <string>

#include "platform/core/Math.h"
#include "platform/text/Translation.h"

namespace app {
class Node;
class PushButton;
class TextLabel;
}  // namespace app

namespace app::gallery {

/// Shown instead of a picture that cannot be decoded.
inline constexpr const char* kBrokenPictureText = N_("这张图片打不开");

/// A rectangle anchored at `anchor` of the parent, its pivot there too, at `offset`.
Node* Anchored(Node* node, Vec2 anchor, Vec2 offset, Vec2 size);
/// A rectangle over the whole parent less `inset` units at the top.
Node* Fill(Node* node, float insetTop = 0);
/// A round icon button (an SVG of sprites/icons).
PushButton* IconButton(Node* node, const std::string& icon);
/// A centred white label of one line.
TextLabel* Caption(Node* node, const std::string& text, float size);

}  // namespace app::gallery
