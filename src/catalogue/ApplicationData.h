#pragma once
// The application record; stored and loaded with the profile, read by nothing in the game.
#include <string>
#include <vector>

#include "platform/save/SaveValue.h"

namespace app {

struct ApplicationData {
    std::string appVerson = "0";  // the stored field name, spelled as files have it
    std::vector<std::string> newsTip;
    int adsVoucherCount = 0;
    bool hasRateGame = false;
    bool hasShowRateGame = false;
    std::vector<std::string> promocodeList;
};
RUNTIME_SAVE_RECORD(ApplicationData, appVerson, newsTip, adsVoucherCount, hasRateGame,
                    hasShowRateGame, promocodeList)

}  // namespace app
