#pragma once
// The error that the codecs raise for input they cannot decode, carrying the decoding
// library's own message (zlib, OpenSSL) or, where the library gives none, a short reason.
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

class CodecError : public std::runtime_error {
  public:
    explicit CodecError(const std::string& message) : std::runtime_error(message) {}
};

/// Throws a CodecError with the reason of OpenSSL's latest queued error (the queue is then
/// cleared), or with `fallback` when the queue is empty.
[[noreturn]] void ThrowOpenSslError(std::string_view fallback);

}  // namespace app
