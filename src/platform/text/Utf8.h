#pragma once
// One UTF-8 decoder for the whole program: an ill-formed sequence (maximal subpart) decodes to
// U+FFFD and is stepped over, so malformed text never stops a reader.
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

struct Utf8Step {
    char32_t codePoint;  ///< U+FFFD for an ill-formed sequence
    size_t length;       ///< bytes consumed, at least 1
    bool valid;
};

/// Decodes the code point that starts at `pos` (which must be inside `text`).
Utf8Step DecodeUtf8(std::string_view text, size_t pos);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace app
