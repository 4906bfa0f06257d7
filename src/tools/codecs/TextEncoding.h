#pragma once
// UTF-8 and UTF-16 conversions for the codecs and text helpers. Texts are UTF-8 strings;
// malformed input never fails: each ill-formed sequence (maximal subpart) or unpaired
// surrogate becomes U+FFFD, as the platform's text decoders do.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Utf8.h"

namespace app {

/// The same text with every ill-formed sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

/// UTF-16 bytes without a byte-order mark.
std::vector<uint8_t> Utf16LeBytes(std::string_view text);
std::vector<uint8_t> Utf16BeBytes(std::string_view text);
/// Decodes little-endian UTF-16 bytes; a final odd byte becomes U+FFFD.
std::string FromUtf16LeBytes(const std::vector<uint8_t>& bytes);

}  // namespace app
