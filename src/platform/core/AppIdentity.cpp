/*
 * Keeps one identity for the whole process; replacing it also changes what references handed out
 * earlier show.
 */
#include "platform/core/AppIdentity.h"

namespace app {
namespace {

AppIdentity& Current() {
    static AppIdentity identity;
    return identity;
}

}  // namespace

const AppIdentity& CurrentAppIdentity() {
    return Current();
}

void SetAppIdentity(AppIdentity identity) {
    Current() = std::move(identity);
}

}  // namespace app
