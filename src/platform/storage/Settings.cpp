/*
 * Looks a setting up in layers: a value set for this run, then an environment variable, then the
 * settings file, then the caller's default. The file is parsed on first need and kept until
 * Reload. The Put methods change that copy, write it out and tell the listeners, whereas Set
 * touches only the layer for this run. The typed getters convert what the layers give, and log a
 * value they cannot use once per key.
 */
#include "platform/core/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/AppIdentity.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveStoreError.h"

namespace app {
namespace fs = std::filesystem;
namespace {

std::optional<nlohmann::json> file;
// A file that is there but does not read is never written over: it may be a hand edit with a
// slip that still holds the passwords.
bool unreadable = false;
std::map<std::string, std::string> overrides;
// Keys already complained about; Put and Reload clear them, so that a new bad value is logged
// again.
std::set<std::string> reported;
std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
// Ids start at 1 and are not reused, so 0 never names a listener.
int lastListener = 0;

// Read and write for the owner only, since the file may hold passwords.
constexpr unsigned kFileMode = 0600;

std::string FileName() {
    return Settings::FilePath().string();
}

// Older versions kept the file in the data folder: it moves, with its permissions narrowed, to
// the settings folder unless one is there already.
void MoveFromDataFolder() {
    const fs::path now = Settings::FilePath();
    const fs::path old = Paths::PersistentData() / "settings.json";
    std::error_code ec;
    if (old == now || fs::exists(now, ec) || !fs::is_regular_file(old, ec)) return;
    try {
        const std::string bytes = SafeFile::Read(old, 1u << 20);
        fs::create_directories(now.parent_path(), ec);
        fs::permissions(now.parent_path(), fs::perms::owner_all, ec);
        SafeFile::Write(now, bytes, kFileMode);
        // Reached only when the write did not throw, so a failed move leaves the old file in place
        // for a later try.
        fs::remove(old, ec);
        Log::Info("Settings moved from " + old.string() + " to " + now.string());
    } catch (const SaveStoreError& e) {
        Log::Error(std::string("Settings not moved: ") + e.what());
    }
}

const nlohmann::json& File() {
    if (!file) {
        // Before the file is opened, so that settings just moved are read in this same load.
        MoveFromDataFolder();
        // Set even when there is no file, so that later calls do not look for it again until
        // Reload.
        file = nlohmann::json::object();
        std::ifstream in(FileName());
        if (in) {
            try {
                file = nlohmann::json::parse(in);
            } catch (const std::exception&) {
                Log::Error(FileName() + " cannot be read; using defaults");
                file = nlohmann::json::object();
                // Makes Put refuse to write, though its values still hold in memory.
                unreadable = true;
            }
            if (!file->is_object()) {
                Log::Error(FileName() + " is not a JSON object {...}; using defaults");
                file = nlohmann::json::object();
                unreadable = true;
            }
        }
    }
    return *file;
}

// A value of the wrong kind is reported once per key and the caller's default is used.
void ReportWrongType(const std::string& key, const char* expected) {
    if (reported.insert(key).second)
        Log::Error(FileName() + ": \"" + key + "\" is not " + expected + "; the default is used");
}

// The environment's or the command line's text for the key, if any.
std::optional<std::string> Override(const std::string& key) {
    if (auto it = overrides.find(key); it != overrides.end()) return it->second;
    // Without a prefix the environment is not consulted at all.
    if (std::string env = CurrentAppIdentity().envPrefix; !env.empty()) {
        // With a prefix of "APP_", the key "smtp_port" becomes "APP_SMTP_PORT". The cast to
        // unsigned char is needed because toupper is undefined for negative values.
        for (char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const char* v = std::getenv(env.c_str())) return std::string(v);
    }
    return std::nullopt;
}

// Points into the loaded document, so it must be used before a Put or Reload changes that.
const nlohmann::json* FileValue(const std::string& key) {
    const auto& f = File();
    auto it = f.find(key);
    return it == f.end() ? nullptr : &*it;
}

}  // namespace

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    if (auto v = Override(key)) return *v;
    const nlohmann::json* v = FileValue(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    // A number or a flag stands for its own text ("smtp_port": 25 as "25").
    if (v->is_number() || v->is_boolean()) return v->dump();
    ReportWrongType(key, "a text");
    return fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    std::optional<std::string> text = Override(key);
    if (!text) {
        const nlohmann::json* v = FileValue(key);
        if (!v) return fallback;
        // Compared as long long before narrowing: 3000000000 does not fit an int, so it is
        // reported and the default is returned.
        if (v->is_number_integer() && v->get<long long>() >= std::numeric_limits<int>::min() &&
            v->get<long long>() <= std::numeric_limits<int>::max())
            return v->get<int>();
        if (!v->is_string()) {
            ReportWrongType(key, "a whole number");
            return fallback;
        }
        text = v->get<std::string>();
    }
    try {
        // Throws when the text does not begin with a number or the number is beyond int; both end
        // in the default.
        return std::stoi(*text);
    } catch (const std::exception&) {
        if (reported.insert(key).second) Log::Error("setting " + key + " is not a number");
        return fallback;
    }
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    // Going through GetString lets a JSON true or 1 and the texts "true" or "1" all work. The
    // default travels as text too, so a missing key comes back as the default. Other text, such as
    // "yes", also gives the default.
    const std::string v = GetString(key, fallback ? "true" : "false");
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return fallback;
}

void Settings::Set(const std::string& key, const std::string& value) {
    // Not written to the file and not told to listeners; it lasts until a Put of the same key or a
    // Reload.
    overrides[key] = value;
}

namespace {

// A failed write keeps the value for this run and says why; the old file stays as it was.
void Put(const std::string& key, nlohmann::json value) {
    (void)File();
    (*file)[key] = std::move(value);
    // Otherwise the earlier value from Set would still outrank the new one. An environment
    // variable for the key does so even now.
    overrides.erase(key);
    reported.erase(key);
    const fs::path path = Settings::FilePath();
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    try {
        // Thrown so that the refusal is logged in the same way as a failed write.
        if (unreadable) throw SaveStoreError(path.string() + " does not read and stays as it is");
        SafeFile::Write(path, file->dump(2) + "\n", kFileMode);
    } catch (const SaveStoreError& e) {
        Log::Error(std::string("Settings not kept: ") + e.what());
    }
    // Walks a copy, so a listener may add or remove listeners; one removed meanwhile is still
    // called this time. Listeners are told after a failed write too, because the value in memory
    // has changed.
    for (const auto& [id, listener] : std::vector(listeners)) listener(key);
}

}  // namespace

void Settings::PutString(const std::string& key, const std::string& value) {
    Put(key, value);
}
void Settings::PutInt(const std::string& key, int value) {
    Put(key, value);
}
void Settings::PutBool(const std::string& key, bool value) {
    Put(key, value);
}

int Settings::OnChange(std::function<void(const std::string& key)> listener) {
    listeners.emplace_back(++lastListener, std::move(listener));
    return lastListener;
}

void Settings::RemoveListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
}

fs::path Settings::FilePath() {
    return Paths::Config() / "settings.json";
}

void Settings::Reload() {
    // The file is not read here but at the next lookup that reaches it. Listeners stay registered.
    file.reset();
    unreadable = false;
    overrides.clear();
    reported.clear();
}

}  // namespace app
