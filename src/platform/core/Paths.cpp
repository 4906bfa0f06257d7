#include "platform/core/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/AppIdentity.h"

namespace app {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> assets, data, pictures, cache, config;
std::mutex cacheMutex;

std::optional<fs::path> Env(const char* name) {
    const char* v = std::getenv(name);
    if (v && *v) return fs::path(v);
    return std::nullopt;
}

// An override of the program's own: its prefix plus `name`; none without a prefix.
std::optional<fs::path> AppEnv(const std::string& name) {
    const std::string& prefix = CurrentAppIdentity().envPrefix;
    if (prefix.empty()) return std::nullopt;
    return Env((prefix + name).c_str());
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path Home() {
    return Env("HOME").value_or(fs::temp_directory_path());
}

// A desktop base folder: the variable `name` when it holds an absolute path (a relative one is
// ignored, as desktops do), else `fallback` under the home folder.
fs::path XdgBase(const char* name, const char* fallback) {
    const std::optional<fs::path> env = Env(name);
    return env && env->is_absolute() ? *env : Home() / fallback;
}

fs::path XdgConfig() {
    return XdgBase("XDG_CONFIG_HOME", ".config");
}

// The pictures folder from the XDG user-dirs file, else ~/Pictures.
fs::path XdgPictures() {
    std::ifstream in(XdgConfig() / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("XDG_PICTURES_DIR=")) continue;
        std::string v = line.substr(17);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.starts_with("$HOME")) v = Home().string() + v.substr(5);
        if (!v.empty()) return v;
    }
    return Home() / "Pictures";
}

}  // namespace

fs::path Paths::Assets() {
    if (!assets) {
        if (auto env = AppEnv("ASSETS_DIR")) {
            assets = *env;
        } else {
            const fs::path exe = ExecutableDir();
            std::vector<fs::path> candidates{exe / "assets"};
            if (const std::string& folder = CurrentAppIdentity().installFolder; !folder.empty())
                candidates.push_back(exe / ".." / "share" / folder / "assets");
#ifdef RUNTIME_SOURCE_ASSETS_DIR
            candidates.push_back(fs::path(RUNTIME_SOURCE_ASSETS_DIR));
#endif
            for (const fs::path& c : candidates) {
                if (fs::exists(c / "scenes")) {
                    assets = fs::weakly_canonical(c);
                    break;
                }
            }
            // The last place looked names the folder in what later fails to load.
            if (!assets) assets = candidates.back();
        }
    }
    return *assets;
}

fs::path Paths::PersistentData() {
    if (!data) {
        const std::string& name = CurrentAppIdentity().name;
        if (auto env = AppEnv("DATA_DIR")) {
            data = *env;
        } else if (char* pref = SDL_GetPrefPath(name.c_str(), name.c_str())) {
            data = fs::path(pref);
            SDL_free(pref);
        } else {
            data = Home() / ".local" / "share" / name;
        }
        std::error_code ec;
        fs::create_directories(*data, ec);
    }
    return *data;
}

fs::path Paths::Pictures() {
    if (!pictures) pictures = AppEnv("PICTURES_DIR").value_or(XdgPictures());
    return *pictures;
}

fs::path Paths::Cache() {
    // Pictures are drawn, and their rasters kept, on loading workers too.
    std::lock_guard lock(cacheMutex);
    if (!cache) {
        if (auto env = AppEnv("CACHE_DIR")) {
            cache = *env;
        } else {
            const AppIdentity& app = CurrentAppIdentity();
            cache = XdgBase("XDG_CACHE_HOME", ".cache") /
                    (app.installFolder.empty() ? app.name : app.installFolder);
        }
    }
    return *cache;
}

fs::path Paths::Config() {
    if (config) return *config;
    if (auto env = AppEnv("CONFIG_DIR")) return *(config = *env);
    const std::string& folder = CurrentAppIdentity().configFolder;
    // Without a folder of its own the settings follow the data folder wherever it is set.
    if (folder.empty()) return PersistentData();
    return *(config = XdgConfig() / folder);
}

void Paths::SetAssets(const fs::path& dir) {
    assets = dir;
}
void Paths::SetPersistentData(const fs::path& dir) {
    data = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
}
void Paths::SetPictures(const fs::path& dir) {
    pictures = dir;
}
void Paths::SetCache(const fs::path& dir) {
    std::lock_guard lock(cacheMutex);
    cache = dir;
}
void Paths::SetConfig(const fs::path& dir) {
    config = dir;
}
fs::path Paths::Asset(const std::string& relative) {
    return Assets() / relative;
}
void Paths::Reset() {
    std::lock_guard lock(cacheMutex);
    assets.reset(), data.reset(), pictures.reset(), cache.reset(), config.reset();
}

}  // namespace app
