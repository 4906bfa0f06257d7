#pragma once
// Where a line of text may break, by the Unicode line-breaking rules (UAX #14, libunibreak).
#include <string>
#include <vector>

namespace app {

/// One entry per byte of `utf8`: kNoBreak where no line may break after that byte, otherwise a
/// break is allowed or required there (the inner bytes of a character count as kNoBreak).
inline constexpr char kNoBreak = 2;
std::vector<char> LineBreakOpportunities(const std::string& utf8);

}  // namespace app
