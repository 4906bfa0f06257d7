#pragma once
// One entry of the dreamlo leaderboard and the two answer formats of the service.
#include <cstdint>
#include <string>

#include "online/DateTime.h"

namespace app {

enum class DataType { Pipe = 0, Json = 1 };

struct DreamloData {
    std::string name;  ///< URL-unescaped
    std::int32_t score = 0;
    std::int32_t seconds = 0;
    std::string text;  ///< URL-unescaped
    DateTime addTime;
};

}  // namespace app
