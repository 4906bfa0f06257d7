/*
 * Parses hex colour texts into channels from 0 to 1.
 */
#include "platform/data/FieldIO.h"

namespace app {

// "#ff8000" gives 1, about 0.502, 0 and alpha 1; other lengths throw.
Color FieldIO<Color>::ParseHexColor(const std::string& s) {
    std::string hex = s.starts_with('#') ? s.substr(1) : s;
    if (hex.size() != 6 && hex.size() != 8) throw std::invalid_argument("bad colour \"" + s + "\"");
    auto part = [&](size_t i) {
        return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.0f;
    };
    return {part(0), part(2), part(4), hex.size() == 8 ? part(6) : 1.0f};
}

}  // namespace app
