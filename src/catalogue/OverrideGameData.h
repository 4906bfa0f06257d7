#pragma once
// The override record; stored and loaded with the profile, read by nothing in the game.
#include <string>

#include "platform/save/SaveValue.h"

namespace app {

struct OverrideGameData {
    std::string toponAppId;
    std::string toponAppKey;
    std::string rewardAdsId;
};
RUNTIME_SAVE_RECORD(OverrideGameData, toponAppId, toponAppKey, rewardAdsId)

}  // namespace app
