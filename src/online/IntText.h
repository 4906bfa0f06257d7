#pragma once
// Integer answers of the online services: optional white space, an optional sign and decimal
// digits, more white space; nothing else, and within 32 bits.
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace app
