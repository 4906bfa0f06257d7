#pragma once
// Who the runtime runs for, as the program that starts it says: the name (window title and the
// persistent data folder), the prefix of the environment variables that override paths and
// settings, and the folder under share/ of an installed copy. The runtime names no program of
// its own; until a program sets its identity, no environment variable overrides anything.
#include <string>

namespace app {

struct AppIdentity {
    std::string name = "Runtime";  ///< window title; SDL's pref path and ~/.local/share/<name>
    std::string envPrefix;         ///< "APP_": APP_DATA_DIR, APP_SAVE_PASSWORD; empty for none
    std::string installFolder;     ///< <exe>/../share/<installFolder>/assets; empty for none
};

const AppIdentity& CurrentAppIdentity();
void SetAppIdentity(AppIdentity identity);

}  // namespace app
