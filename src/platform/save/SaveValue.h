#pragma once
// How values are written into the save store's JSON text. Each stored value sits in an object
// {"type": name, "value": json}; the type name is checked on load, so a key that holds a value
// of another type is an error, not a silent default. Records declare their fields with
// RUNTIME_SAVE_RECORD next to the record; fields missing from the file keep their defaults.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"

namespace app {

using SaveJson = nlohmann::json;

/// The stored name of a record type; RUNTIME_SAVE_RECORD specialises it.
template <class T>
struct SaveTypeName;

template <class T, class Enable = void>
struct SaveType {
    static std::string Name() { return SaveTypeName<T>::value; }
    static SaveJson Write(const T& v) { return SaveJson(v); }
    static T Read(const SaveJson& j) { return j.get<T>(); }
};

#define RUNTIME_SAVE_SCALAR(T, NAME)               \
    template <>                                    \
    struct SaveTypeName<T> {                       \
        static constexpr const char* value = NAME; \
    };
RUNTIME_SAVE_SCALAR(int, "int")
RUNTIME_SAVE_SCALAR(float, "float")
RUNTIME_SAVE_SCALAR(double, "double")
RUNTIME_SAVE_SCALAR(bool, "bool")
RUNTIME_SAVE_SCALAR(long long, "long")
RUNTIME_SAVE_SCALAR(std::string, "string")
RUNTIME_SAVE_SCALAR(Vec3, "Vector3")
#undef RUNTIME_SAVE_SCALAR

template <class T>
struct SaveType<std::vector<T>> {
    static std::string Name() { return "List<" + SaveType<T>::Name() + ">"; }
    static SaveJson Write(const std::vector<T>& v) {
        SaveJson a = SaveJson::array();
        for (const auto& e : v) a.push_back(SaveType<T>::Write(e));
        return a;
    }
    static std::vector<T> Read(const SaveJson& j) {
        if (!j.is_array()) throw nlohmann::json::type_error::create(302, "a list was expected", &j);
        std::vector<T> out;
        out.reserve(j.size());
        for (const auto& e : j) out.push_back(SaveType<T>::Read(e));
        return out;
    }
};

/// Maps by integer key are written as objects with the key in decimal.
template <class T>
struct SaveType<std::map<int, T>> {
    static std::string Name() { return "Dictionary<int," + SaveType<T>::Name() + ">"; }
    static SaveJson Write(const std::map<int, T>& m) {
        SaveJson o = SaveJson::object();
        for (const auto& [k, v] : m) o[std::to_string(k)] = SaveType<T>::Write(v);
        return o;
    }
    static std::map<int, T> Read(const SaveJson& j) {
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a map was expected", &j);
        std::map<int, T> out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            size_t used = 0;
            const int key = std::stoi(it.key(), &used);
            if (used != it.key().size())
                throw nlohmann::json::type_error::create(302, "bad map key", &j);
            out[key] = SaveType<T>::Read(it.value());
        }
        return out;
    }
};

inline void to_json(SaveJson& j, const Vec3& v) {
    j = SaveJson{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}
inline void from_json(const SaveJson& j, Vec3& v) {
    v = {j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>()};
}

}  // namespace app

/// Declares a saved record: its stored type name and its fields by their own names. Use at
/// namespace scope inside namespace app, after the record's definition.
#define RUNTIME_SAVE_RECORD(Type, ...)              \
    template <>                                     \
    struct SaveTypeName<Type> {                     \
        static constexpr const char* value = #Type; \
    };                                              \
    NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)
