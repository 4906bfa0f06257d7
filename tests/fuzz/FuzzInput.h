#pragma once
// Shared by the fuzz targets: the first input byte picks how the rest reaches the decoder,
// so that both the text layer (Base64) and the layer below it (gzip, DES) get exercised.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/codecs/Base64.h"
#include "tools/codecs/TextEncoding.h"

namespace app::fuzz {

struct FuzzInput {
    uint8_t mode = 0;
    std::string rest;
};

inline FuzzInput Split(const uint8_t* data, size_t size) {
    if (size == 0) return {};
    return {data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1)};
}

/// The rest as the decoder's text: as it is, or Base64 of it (bit 0 of the mode).
inline std::string AsText(const FuzzInput& in) {
    if (in.mode & 1) return Base64Encode(std::vector<uint8_t>(in.rest.begin(), in.rest.end()));
    return in.rest;
}

/// Whatever a decoder returns must be well-formed UTF-8.
inline void CheckText(const std::string& text) {
    if (SanitizeUtf8(text) != text) std::abort();
}

}  // namespace app::fuzz
