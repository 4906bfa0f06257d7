#pragma once
// Text from a server as it may go into a log line: a server decides how long its answer is and
// what bytes it holds, so a quote keeps the first 200 characters and escapes control characters
// (a newline in an answer would otherwise forge a log line of its own).
#include <string>
#include <string_view>

namespace app {

inline constexpr size_t kLogQuoteCharacters = 200;

/// `text` in double quotes with \n, \r, \t, \\, \" and \xHH for the other control bytes; past
/// 200 characters (UTF-8 sequences count as one) cut, followed by "... (N bytes)".
std::string QuoteForLog(std::string_view text);

}  // namespace app
