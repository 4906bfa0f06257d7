/*
 * Asks libunibreak for a break mark per byte, under its rules for Chinese, and folds the marks
 * inside a character into kNoBreak.
 */
#include "platform/text/LineBreaks.h"

#include <linebreak.h>

#include <mutex>

namespace app {

std::vector<char> LineBreakOpportunities(const std::string& utf8) {
    static std::once_flag once;
    std::call_once(once, init_linebreak);
    std::vector<char> breaks(utf8.size(), LINEBREAK_NOBREAK);
    if (utf8.empty()) return breaks;
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(utf8.data()), utf8.size(), "zh",
                        breaks.data());
    for (char& b : breaks)
        if (b == LINEBREAK_INSIDEACHAR) b = LINEBREAK_NOBREAK;
    return breaks;
}

// Lets the header give the value without including linebreak.h.
static_assert(kNoBreak == LINEBREAK_NOBREAK);

}  // namespace app
