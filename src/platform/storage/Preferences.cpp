/*
 * Keeps the preferences as one JSON object in memory, backed by a file. Current loads that object
 * on first use and again when the file's path changes, and the accessors all go through it. A
 * change is made in memory first and then the whole object is written by Save, so after a failed
 * write the new value still holds for this run.
 */
#include "platform/storage/Preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/save/SafeFile.h"
#include "platform/save/SaveStoreError.h"

namespace app {
namespace {

using Json = nlohmann::json;

// The store of the persistent data folder last read; read again when that folder changes.
struct Store {
    // Empty until the first load, so the first comparison in Current differs and the file is read.
    std::filesystem::path file;
    Json values = Json::object();
};

Store& Current() {
    static Store store;
    const std::filesystem::path file = Preferences::FilePath();
    if (store.file != file) {
        store.file = file;
        store.values = Json::object();
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            // With false as the last argument a syntax error gives a discarded value instead of an
            // exception. That fails the object test below, as does valid JSON of another kind,
            // such as a list.
            Json j = Json::parse(ss.str(), nullptr, false);
            if (j.is_object()) {
                store.values = std::move(j);
            } else {
                Log::Error("Preferences: " + file.string() + " is unreadable and starts empty");
            }
        }
    }
    return store;
}

void Save(Store& store) {
    // A failure here is not reported by itself; the write that follows then fails and is logged.
    std::error_code ec;
    std::filesystem::create_directories(store.file.parent_path(), ec);
    try {
        SafeFile::Write(store.file, store.values.dump(2));
    } catch (const SaveStoreError& e) {
        Log::Error(std::string("Preferences: ") + e.what());
    }
}

}  // namespace

std::filesystem::path Preferences::FilePath() {
    return Paths::PersistentData() / "prefs.json";
}

bool Preferences::HasKey(const std::string& key) {
    return Current().values.contains(key);
}

int Preferences::GetInt(const std::string& key, int fallback) {
    const Json& v = Current().values;
    auto it = v.find(key);
    // A value of another kind, such as 3.5 or the text "3", gives the fallback, although HasKey is
    // true for it.
    return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    Store& s = Current();
    s.values[key] = value;
    Save(s);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    const Json& v = Current().values;
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store& s = Current();
    s.values[key] = value;
    Save(s);
}

void Preferences::DeleteKey(const std::string& key) {
    Store& s = Current();
    // An unknown key changes nothing, so the file is not written.
    if (s.values.erase(key) > 0) Save(s);
}

void Preferences::DeleteAll() {
    Store& s = Current();
    s.values = Json::object();
    Save(s);
}

}  // namespace app
