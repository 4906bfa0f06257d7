#pragma once
// JSON conversion rules for value types, kept in one registry of exporters (value to JSON)
// and importers (JSON to value) by type. nlohmann/json's converters for the types below ask
// the registry, so a rule installed there holds for every `Json j = value` and
// `j.get<T>()` in the program:
//   TypeDescriptor  a string, the type's full name; imported by looking the name up
//   Vec2, Vec3      {"x", "y"(, "z")} as doubles          (exporters only)
//   Quaternion      {"x", "y", "z", "w"} as doubles       (exporter only)
//   Handle<Node>, Node*   {"name": the node's name, or kMissingNode}   (exporter only)
//   float           written widened to double, read by narrowing
// The rules are installed when the program starts; Register installs them again (undoing
// any replacement). Objects keep the written order in OrderedJson; Json sorts its keys.
//
// Two types are converted outside the registry's hooks: float, whose nlohmann conversion
// is built in and already follows the rule, and Vec3, whose converter is the save store's
// (platform/save/SaveValue.h, included here) with the same shape; a second hook would break
// the one definition rule. Export<T> and Import<T> always use the registry.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Quaternion.h"
#include "platform/save/SaveValue.h"

namespace app {

class Node;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

/// A type, by identity and by its full name ("app::Vec3"). Empty when no type is named.
class TypeDescriptor {
  public:
    TypeDescriptor() = default;
    explicit TypeDescriptor(std::type_index type);
    /// Also makes the type known to FromName.
    template <class T>
    static TypeDescriptor Of() {
        TypeDescriptor d{std::type_index(typeid(T))};
        Remember(d);
        return d;
    }
    /// The known type with this full name; empty when there is none.
    static TypeDescriptor FromName(std::string_view fullName);

    explicit operator bool() const { return type_.has_value(); }
    std::optional<std::type_index> Type() const { return type_; }
    /// Namespace and type name; empty for an empty descriptor.
    std::string FullName() const;
    bool operator==(const TypeDescriptor&) const = default;

  private:
    static void Remember(const TypeDescriptor& d);
    std::optional<std::type_index> type_;
};

class JsonRegister {
  public:
    JsonRegister() = delete;

    /// The "name" written for a node that is missing or destroyed.
    static constexpr std::string_view kMissingNode = "Missing template";

    template <class T>
    using Exporter = std::function<OrderedJson(const T&)>;
    template <class T>
    using Importer = std::function<T(const Json&)>;

    /// Installs every rule, in the order type, float, Vec3, Vec2, Quaternion, node.
    static void Register();
    static void RegiterType();

    template <class T>
    static void SetExporter(Exporter<T> exporter) {
        SetRule(typeid(T), std::make_shared<Exporter<T>>(std::move(exporter)), true);
    }
    template <class T>
    static void SetImporter(Importer<T> importer) {
        SetRule(typeid(T), std::make_shared<Importer<T>>(std::move(importer)), false);
    }
    /// The value written by T's exporter; throws nlohmann's other_error when T has none.
    template <class T>
    static OrderedJson Export(const T& value) {
        return (*static_cast<const Exporter<T>*>(FindRule(typeid(T), true)))(value);
    }
    /// The value read by T's importer; throws nlohmann's other_error when T has none.
    template <class T>
    static T Import(const Json& j) {
        return (*static_cast<const Importer<T>*>(FindRule(typeid(T), false)))(j);
    }
    static bool HasExporter(std::type_index type);
    static bool HasImporter(std::type_index type);
    /// Removes every rule (tests of the conversions without rules).
    static void Clear();

  private:
    static void RegisterFloat();
    static void RegisterVector3();
    static void RegisterVector2();
    static void RegisterQuaternion();
    static void RegisterNode();
    static void SetRule(std::type_index type, std::shared_ptr<const void> rule, bool exporter);
    static const void* FindRule(std::type_index type, bool exporter);
};

namespace json_detail {
/// The same JSON value in another nlohmann type (keeps object order where the target can).
template <class To, class From>
To Convert(const From& from) {
    if constexpr (std::is_same_v<To, From>) {
        return from;
    } else {
        if (from.is_object()) {
            To out = To::object();
            for (auto it = from.begin(); it != from.end(); ++it)
                out[it.key()] = Convert<To>(it.value());
            return out;
        }
        if (from.is_array()) {
            To out = To::array();
            for (const auto& e : from) out.push_back(Convert<To>(e));
            return out;
        }
        if (from.is_string()) return from.template get<std::string>();
        if (from.is_boolean()) return from.template get<bool>();
        if (from.is_number_unsigned()) return from.template get<std::uint64_t>();
        if (from.is_number_integer()) return from.template get<std::int64_t>();
        if (from.is_number_float()) return from.template get<double>();
        return nullptr;
    }
}

template <class T>
struct RegistryExport {
    template <class BasicJsonType>
    static void to_json(BasicJsonType& j, const T& value) {
        j = Convert<BasicJsonType>(JsonRegister::Export(value));
    }
};
}  // namespace json_detail

}  // namespace app

namespace nlohmann {

template <>
struct adl_serializer<app::TypeDescriptor> : app::json_detail::RegistryExport<app::TypeDescriptor> {
    static app::TypeDescriptor from_json(const json& j) {
        return app::JsonRegister::Import<app::TypeDescriptor>(j);
    }
};
template <>
struct adl_serializer<app::Vec2> : app::json_detail::RegistryExport<app::Vec2> {
    static app::Vec2 from_json(const json& j) { return app::JsonRegister::Import<app::Vec2>(j); }
};
template <>
struct adl_serializer<app::Quaternion> : app::json_detail::RegistryExport<app::Quaternion> {
    static app::Quaternion from_json(const json& j) {
        return app::JsonRegister::Import<app::Quaternion>(j);
    }
};
template <>
struct adl_serializer<app::Handle<app::Node>>
    : app::json_detail::RegistryExport<app::Handle<app::Node>> {};
template <>
struct adl_serializer<app::Node*> {
    template <class BasicJsonType>
    static void to_json(BasicJsonType& j, app::Node* node) {
        j = app::json_detail::Convert<BasicJsonType>(
            app::JsonRegister::Export(app::Handle<app::Node>(node)));
    }
};

}  // namespace nlohmann
