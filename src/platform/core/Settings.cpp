/*
 * Looks a setting up in a fixed order: a value given through Set, then an environment variable,
 * then settings.json, then the caller's fallback. The file is parsed on the first lookup that gets
 * as far as it and cached until Reload. Bad values are logged and never thrown to the caller.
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

#include "platform/core/AppIdentity.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace app {
namespace {

std::optional<nlohmann::json> file;
std::map<std::string, std::string> overrides;
// Keys already complained about, shared by both kinds of message below, so a key read often logs
// one line until Reload.
std::set<std::string> reported;

std::string FileName() {
    return (Paths::PersistentData() / "settings.json").string();
}

const nlohmann::json& File() {
    if (!file) {
        // Set before the file is opened, so a missing file counts as an empty object and is not
        // looked for again on each lookup.
        file = nlohmann::json::object();
        std::ifstream in(FileName());
        if (in) {
            try {
                file = nlohmann::json::parse(in);
            } catch (const std::exception&) {
                Log::Error(FileName() + " cannot be read; using defaults");
                // The failed parse left no usable value, so the empty object is put back for the
                // lookups that follow.
                file = nlohmann::json::object();
            }
            if (!file->is_object()) {
                Log::Error(FileName() + " is not a JSON object {...}; using defaults");
                file = nlohmann::json::object();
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
    if (std::string env = CurrentAppIdentity().envPrefix; !env.empty()) {
        // With the prefix "APP_", the key "save_password" is read from APP_SAVE_PASSWORD. The cast
        // to unsigned char is needed because toupper is undefined for negative values.
        for (char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A variable that is set but empty still counts and hides the file's value.
        if (const char* v = std::getenv(env.c_str())) return std::string(v);
    }
    return std::nullopt;
}

// The pointer leads into the cached document, so it must not be kept across a Reload.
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
        // The range is checked on the wide type before narrowing: 3000000000 is reported and gives
        // the fallback instead of a wrapped number. A value written as 2.0 is not an integer here
        // either.
        if (v->is_number_integer() && v->get<long long>() >= std::numeric_limits<int>::min() &&
            v->get<long long>() <= std::numeric_limits<int>::max())
            return v->get<int>();
        if (!v->is_string()) {
            ReportWrongType(key, "a whole number");
            return fallback;
        }
        // A quoted number in the file, such as "25", is parsed the same way as an override.
        text = v->get<std::string>();
    }
    try {
        // Throws both for text that does not start with a number and for one too large for an int;
        // both end in the fallback.
        return std::stoi(*text);
    } catch (const std::exception&) {
        if (reported.insert(key).second) Log::Error("setting " + key + " is not a number");
        return fallback;
    }
}

void Settings::Set(const std::string& key, const std::string& value) {
    overrides[key] = value;
}

// Drops the values given through Set as well as the cached file, so these must be set again
// afterwards.
void Settings::Reload() {
    file.reset();
    overrides.clear();
    reported.clear();
}

}  // namespace app
