#pragma once
// One SNTP version-3 client exchange over UDP (RFC 4330): a 48-byte request, and the
// transmit timestamp of the reply as milliseconds since 1900-01-01 00:00:00 UTC.
#include <cstdint>
#include <string>

namespace bix {

/// Throws std::runtime_error when the name does not resolve, the socket fails or no full
/// reply arrives within `timeoutMs`.
std::uint64_t QuerySntpMilliseconds(const std::string& host, int port, int timeoutMs);

}  // namespace bix
