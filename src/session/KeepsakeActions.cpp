/*
 * Keeps one KeepsakeActions for all callers, built on first call.
 */
#include "session/KeepsakeActions.h"

namespace app {

KeepsakeActions& Keepsakes() {
    static KeepsakeActions actions;
    return actions;
}

}  // namespace app
