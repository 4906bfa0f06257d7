/*
 * Copies a description in one pass from left to right; a lone or final backslash goes through
 * unchanged, so no input fails.
 */
#include "session/SceneText.h"

namespace app {

std::string SceneDescriptionText(const std::string& sceneDes) {
    std::string out;
    out.reserve(sceneDes.size());
    for (size_t i = 0; i < sceneDes.size(); ++i) {
        if (sceneDes[i] == '\\' && i + 1 < sceneDes.size() && sceneDes[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += sceneDes[i];
        }
    }
    return out;
}

}  // namespace app
