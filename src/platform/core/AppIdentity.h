#pragma once
// Who the runtime runs for, as the program that starts it says: the name (window title and the
// persistent data folder), the prefix of the environment variables that override paths and
// settings, the folder under share/ of an installed copy and the folder of its settings under
// the desktop's configuration folder. The runtime names no program of
// its own; until a program sets its identity, no environment variable overrides anything.
#include <string>

namespace app {

struct AppIdentity {
    std::string name = "Runtime";  ///< window title; SDL's pref path and ~/.local/share/<name>
    std::string envPrefix;         ///< "APP_": APP_DATA_DIR, APP_SAVE_PASSWORD; empty for none
    std::string installFolder;     ///< <exe>/../share/<installFolder>/assets; empty for none
    /// $XDG_CONFIG_HOME/<configFolder>/ holds the settings; empty keeps them in the data folder.
    std::string configFolder;
};

const AppIdentity& CurrentAppIdentity();
void SetAppIdentity(AppIdentity identity);

}  // namespace app
