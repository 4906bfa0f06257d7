#pragma once
// The player profile.
#include <string>

#include "platform/save/SaveValue.h"

namespace app {

struct PlayerData {
    std::string playerId;
    std::string playerName;

    /// A new random identifier (32 lowercase hexadecimal digits) and the name "Bix".
    void Init();
};
RUNTIME_SAVE_RECORD(PlayerData, playerId, playerName)

}  // namespace app
