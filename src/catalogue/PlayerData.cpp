#include "catalogue/PlayerData.h"

#include <openssl/rand.h>

#include <random>
#include <stdexcept>

namespace app {
namespace {

// A version-4 random identifier; the game's shared generator is seeded in tests, and a player
// id must differ between devices, so it comes from the system's random source.
std::string NewIdentifier() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        std::random_device rd;
        for (auto& c : b) c = static_cast<unsigned char>(rd());
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (unsigned char c : b) {
        id += digits[c >> 4];
        id += digits[c & 15];
    }
    return id;
}

}  // namespace

void PlayerData::Init() {
    playerId = NewIdentifier();
    playerName = "Bix";
}

}  // namespace app
