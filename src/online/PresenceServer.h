#pragma once
// What the presence counter and the redeem-code client share: the product name that prefixes
// application ids, default ids from the clock, and trimming of typed text. The server's base
// addresses are the settings "presence_url" and "presence_test_url" (no trailing "/").
#include <string>
#include <string_view>

#include "online/DateTime.h"

namespace app {

inline constexpr const char* kProductName = "BixPainter";

/// 100-nanosecond intervals since 1601-01-01 00:00:00 UTC, as decimal text.
std::string FileTimeText(DateTime utc);
std::string TrimSpaces(std::string_view text);
std::string PresenceUrl();
std::string PresenceTestUrl();

}  // namespace app
