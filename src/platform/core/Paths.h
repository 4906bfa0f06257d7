#pragma once
// Where things are: the read-only assets folder (overridden by <prefix>ASSETS_DIR), the
// persistent data folder (SDL's pref path, overridden by <prefix>DATA_DIR) and the pictures
// folder (the XDG pictures directory, overridden by <prefix>PICTURES_DIR), the cache folder
// (<XDG cache directory>/<install folder>, overridden by <prefix>CACHE_DIR) and the settings
// folder ($XDG_CONFIG_HOME/<config folder of the identity>, overridden by <prefix>CONFIG_DIR; the
// persistent data folder for an identity without one), with the environment prefix of the
// program's identity (AppIdentity). The command line may set them too.
#include <filesystem>
#include <string>

namespace app {

class Paths {
  public:
    static std::filesystem::path Assets();
    static std::filesystem::path PersistentData();
    static std::filesystem::path Pictures();
    /// Files that can be made again; nothing in it is missed when it is removed.
    static std::filesystem::path Cache();
    /// The settings folder; not made until something is written there.
    static std::filesystem::path Config();
    static void SetAssets(const std::filesystem::path& dir);
    static void SetPersistentData(const std::filesystem::path& dir);
    static void SetPictures(const std::filesystem::path& dir);
    static void SetCache(const std::filesystem::path& dir);
    static void SetConfig(const std::filesystem::path& dir);
    /// A file of the assets folder by its relative path ("scenes/Splash.scene.json").
    static std::filesystem::path Asset(const std::string& relative);
    /// Forgets every choice, so that the next call looks again (tests).
    static void Reset();
};

}  // namespace app
