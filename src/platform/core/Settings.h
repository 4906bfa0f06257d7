#pragma once
// Settings: "settings.json" in the persistent data folder, each key overridden by the
// environment variable of the program's prefix plus the key in upper case ("save_password" ->
// APP_SAVE_PASSWORD for the prefix "APP_"; see AppIdentity).
// Values are never logged: some are secrets (passwords, accounts). A value of the wrong kind in
// the file (an object or null for a text, a text or fraction for a number) is reported once,
// naming the file and the key, and the caller's default is used.
#include <string>

namespace app {

class Settings {
  public:
    static std::string GetString(const std::string& key, const std::string& fallback);
    static int GetInt(const std::string& key, int fallback);
    /// Sets a value for this run only (tests, command line).
    static void Set(const std::string& key, const std::string& value);
    /// Reads the file again on the next call.
    static void Reload();
};

}  // namespace app
