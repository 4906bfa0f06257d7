#pragma once
// Base64 (standard alphabet, "=" padding) over OpenSSL. Decoding skips ASCII white space, as
// the platform's decoder does, and raises CodecError for anything else that is not Base64.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

std::string Base64Encode(std::span<const uint8_t> bytes);
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace app
