/*
 * Turns a clock reading into a decimal tick count, strips outer whitespace from text and looks up
 * two settings, keeping no state between calls.
 */
#include "online/PresenceServer.h"

#include "platform/core/Settings.h"

namespace app {

std::string FileTimeText(DateTime utc) {
    // Both ends are UTC ticks, so one second past the start gives "10000000".
    const std::int64_t start =
        DateTime::FromParts(1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks();
    return std::to_string(utc.ToUniversalTime().Ticks() - start);
}

std::string TrimSpaces(std::string_view text) {
    const char* spaces = " \t\n\r\v\f";
    const size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(spaces) - first + 1));
}

std::string PresenceUrl() {
    return Settings::GetString("presence_url", "");
}
std::string PresenceTestUrl() {
    return Settings::GetString("presence_test_url", "");
}

}  // namespace app
