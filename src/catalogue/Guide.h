#pragma once
// Which scenes have shown their description panel (appended once each, never removed).
#include <vector>

#include "platform/save/SaveValue.h"

namespace app {

struct Guide {
    std::vector<int> showSceneDes;
};
RUNTIME_SAVE_RECORD(Guide, showSceneDes)

}  // namespace app
