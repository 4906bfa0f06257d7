#pragma once
// The general date-time parser of the online clients. Accepted forms (white space around the
// text is ignored, letters in any case):
//   month/day/year            "10/10/2024", "1/2/2024"
//   ... with a 12-hour clock  "10/10/2024 4:25:36 PM", "10/10/2024 4:25 pm", "1/2/2024 12:00:00AM"
//   ... with a 24-hour clock  "10/10/2024 16:25:36", "10/10/2024 16:25"
//   ISO 8601                  "2024-10-10", "2024-10-10T16:25:36", "2024-10-10 16:25:36.250",
//                             "2024-10-10T16:25:36Z", "2024-10-10T18:25:36+02:00", "...+0200",
//                             "...+02"
// A value with a zone ("Z" or an offset) is converted to local time; any other is unspecified.
#include <optional>
#include <string_view>

#include "online/DateTime.h"

namespace app {

std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace app
