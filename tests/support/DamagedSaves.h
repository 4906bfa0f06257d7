#pragma once
// Damaged stand-ins for a good save file: the tables that check a load refuses a save and
// leaves it on disk as it was go through these.
#include <random>
#include <string>
#include <vector>

#include "platform/save/SaveCrypto.h"

namespace app::test {

struct DamagedSave {
    std::string name;
    std::string bytes;
};

/// `good` is the bytes of a save file holding `plain`, encrypted with `password`.
inline std::vector<DamagedSave> DamagedSaves(const std::string& good, const std::string& plain,
                                             const std::string& password) {
    std::mt19937 rng(7);
    std::string noise(4096, '\0');
    for (auto& c : noise) c = static_cast<char>(rng());
    return {
        {"empty", ""},
        {"shorter than the vector", good.substr(0, 10)},
        {"shorter than 16 bytes", good.substr(0, 15)},
        {"truncated cipher", good.substr(0, good.size() - 16)},
        {"cut inside a block", good.substr(0, good.size() - 5)},
        {"wrong password", SaveCrypto::Encrypt(plain, "not the one")},
        {"random bytes", noise},
        {"not JSON inside", SaveCrypto::Encrypt("{\"Guide\":", password)},
        {"JSON but not an object", SaveCrypto::Encrypt("[1,2,3]", password)},
        {"50 MB", std::string(50u << 20, 'z')},
    };
}

}  // namespace app::test
