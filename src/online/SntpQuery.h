#pragma once
// One SNTP version-3 client exchange over UDP (RFC 4330): a 48-byte request, and the
// transmit timestamp of the reply as milliseconds since 1900-01-01 00:00:00 UTC.
#include <cstdint>
#include <string>

namespace app {

/// Throws std::runtime_error when the name does not resolve, the socket fails, no full reply
/// arrives within `timeoutMs`, or the reply is not a server's, is a kiss-of-death (stratum 0)
/// or has no transmit time. The 32-bit seconds are read in the era (of 2^32 s, the first ending
/// in 2036) that puts them nearest `nearMs`, the local clock in the same units.
std::uint64_t QuerySntpMilliseconds(const std::string& host, int port, int timeoutMs,
                                    std::uint64_t nearMs);

/// `seconds` of an NTP timestamp plus the multiple of 2^32 that brings it nearest `nearSeconds`.
std::uint64_t NearestEraSeconds(std::uint32_t seconds, std::uint64_t nearSeconds);

}  // namespace app
