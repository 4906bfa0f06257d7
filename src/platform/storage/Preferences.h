#pragma once
// A small persistent key-value store: integers and texts by key, kept in one file
// ("prefs.json") in the persistent data folder. Every change is written at once through
// SafeFile, so a failed write keeps the file as it was.
#include <filesystem>
#include <string>

namespace app {

class Preferences {
  public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// The file in the current persistent data folder.
    static std::filesystem::path FilePath();
};

}  // namespace app
