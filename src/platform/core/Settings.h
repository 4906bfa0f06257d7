#pragma once
// Settings: "settings.json" in the settings folder (Paths::Config), each key overridden by the
// environment variable of the program's prefix plus the key in upper case ("save_password" ->
// APP_SAVE_PASSWORD for the prefix "APP_"; see AppIdentity). A file left in the persistent data
// folder by an older version is moved to the settings folder when the settings are first read.
// The file is written with permissions 0600: it may hold passwords. The implementation is in
// platform/storage, beside the other files the runtime writes the safe way.
// Values are never logged: some are secrets (passwords, accounts). A value of the wrong kind in
// the file (an object or null for a text, a text or fraction for a number) is reported once,
// naming the file and the key, and the caller's default is used.
#include <filesystem>
#include <functional>
#include <string>

namespace app {

class Settings {
  public:
    static std::string GetString(const std::string& key, const std::string& fallback);
    static int GetInt(const std::string& key, int fallback);
    /// true, "true" or "1" read as true; false, "false" or "0" as false; anything else falls back.
    static bool GetBool(const std::string& key, bool fallback);
    /// Sets a value for this run only (tests, command line).
    static void Set(const std::string& key, const std::string& value);
    /// Keeps a value in the file (written whole, the safe way) and tells the listeners. It takes
    /// the place of a value set for this run; an environment variable still overrides it.
    static void PutString(const std::string& key, const std::string& value);
    static void PutInt(const std::string& key, int value);
    static void PutBool(const std::string& key, bool value);
    /// Runs with the key after every Put; the returned number removes it.
    static int OnChange(std::function<void(const std::string& key)> listener);
    static void RemoveListener(int id);
    /// Reads the file again on the next call.
    static void Reload();
    static std::filesystem::path FilePath();
};

}  // namespace app
