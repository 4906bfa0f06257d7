#include "catalogue/UniqueId.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace app {

std::string NewUniqueId() {
    // Not the shared game generator: tests seed that one, and ids must differ run to run.
    static thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device(),
                          device(), device(), device(), device()};
        return std::mt19937_64(seq);
    }()};
    uint64_t hi = engine(), lo = engine();
    hi = (hi & ~0xF000ull) | 0x4000ull;            // version 4 (random)
    lo = (lo & ~(0x3ull << 62)) | (0x2ull << 62);  // RFC 4122 variant
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(hi),
                  static_cast<unsigned long long>(lo));
    return buf;
}

}  // namespace app
