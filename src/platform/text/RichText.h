#pragma once
// The markup of rich text labels, a small subset:
//   <b>bold</b>   <color=#ff8800>colour</color> (also #rrggbbaa and the names white, black,
//   red, green, blue, yellow, orange, grey)   <size=48>size</size> (in the label's units)
//   <br> and "\n" break the line.
// Unknown or unbalanced tags are shown as text, as a player-facing label should not lose words.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace app {

struct TextStyle {
    float size = 36;
    Color color = {0.2f, 0.2f, 0.2f, 1.0f};
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  ///< UTF-8; "\n" is a line break
    TextStyle style;
};

/// Splits markup into runs of one style each.
std::vector<TextRun> ParseRichText(const std::string& markup, const TextStyle& base);

}  // namespace app
