#include "platform/core/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/AppIdentity.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace bix {
namespace {

std::optional<nlohmann::json> file;
std::map<std::string, std::string> overrides;

const nlohmann::json& File() {
    if (!file) {
        file = nlohmann::json::object();
        const auto path = Paths::PersistentData() / "settings.json";
        std::ifstream in(path);
        if (in) {
            try {
                file = nlohmann::json::parse(in);
            } catch (const std::exception&) {
                Log::Error("settings.json cannot be read; using defaults");
                file = nlohmann::json::object();
            }
        }
    }
    return *file;
}

std::optional<std::string> Lookup(const std::string& key) {
    if (auto it = overrides.find(key); it != overrides.end()) return it->second;
    if (std::string env = CurrentAppIdentity().envPrefix; !env.empty()) {
        for (char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const char* v = std::getenv(env.c_str())) return std::string(v);
    }
    const auto& f = File();
    if (f.is_object() && f.contains(key)) {
        const auto& v = f[key];
        return v.is_string() ? v.get<std::string>() : v.dump();
    }
    return std::nullopt;
}

}  // namespace

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Lookup(key).value_or(fallback);
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto v = Lookup(key);
    if (!v) return fallback;
    try {
        return std::stoi(*v);
    } catch (const std::exception&) {
        Log::Error("setting " + key + " is not a number");
        return fallback;
    }
}

void Settings::Set(const std::string& key, const std::string& value) {
    overrides[key] = value;
}

void Settings::Reload() {
    file.reset();
    overrides.clear();
}

}  // namespace bix
