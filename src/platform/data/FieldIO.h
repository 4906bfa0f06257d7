#pragma once
// Reading and writing field values of components from and to JSON. Each value type has a
// FieldIO specialisation; modules add their own for their asset types (sprites, clips, ...).
//   numbers, texts, booleans         plain JSON values
//   Vec2 / Vec3 / Color / Rect       arrays [x, y], [x, y, z], [r, g, b, a] (0..1), [x, y, w, h]
//   std::vector<T>                   arrays
//   Handle<Node>                     {"node": "path"}; null for none
//   Handle<T> of a component         {"node": "path", "component": "TypeName"} (type optional)
// Paths are from the scene's roots ("Canvas/Panel"); in a template, from the template root
// ("." is the root itself, "Panel/Button" below it; "/Canvas/Panel" from the scene's roots).
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/data/ComponentLookup.h"
#include "platform/data/LoadContext.h"
#include "platform/scene/Component.h"

namespace app {

using Json = nlohmann::json;

template <class T, class Enable = void>
struct FieldIO;

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
    static void Read(const Json& j, T& out, LoadContext&) { out = j.get<T>(); }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& j, T& out, LoadContext&) { out = static_cast<T>(j.get<int>()); }
    static Json Write(const T& v, WriteContext&) { return static_cast<int>(v); }
};

template <>
struct FieldIO<Vec2> {
    static void Read(const Json& j, Vec2& v, LoadContext&) {
        v = {j.at(0).get<float>(), j.at(1).get<float>()};
    }
    static Json Write(const Vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldIO<Vec3> {
    static void Read(const Json& j, Vec3& v, LoadContext&) {
        v = {j.at(0).get<float>(), j.at(1).get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    }
    static Json Write(const Vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldIO<Color> {
    static void Read(const Json& j, Color& c, LoadContext&) {
        if (j.is_string()) {
            c = ParseHexColor(j.get<std::string>());
            return;
        }
        c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
             j.size() > 3 ? j[3].get<float>() : 1.0f};
    }
    static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
    /// "#rrggbb" or "#rrggbbaa".
    static Color ParseHexColor(const std::string& s);
};

template <>
struct FieldIO<Rect> {
    static void Read(const Json& j, Rect& r, LoadContext&) {
        r = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
             j.at(3).get<float>()};
    }
    static Json Write(const Rect& r, WriteContext&) { return Json::array({r.x, r.y, r.w, r.h}); }
};

template <class T>
struct FieldIO<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        // Elements may be references resolved later, so the vector is sized first and kept.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldIO<T>::Read(j[i], out[i], ctx);
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldIO<T>::Write(e, ctx));
        return a;
    }
};

template <>
struct FieldIO<std::vector<bool>> {
    static void Read(const Json& j, std::vector<bool>& out, LoadContext&) {
        out.clear();
        for (const auto& e : j) out.push_back(e.get<bool>());
    }
    static Json Write(const std::vector<bool>& v, WriteContext&) {
        Json a = Json::array();
        for (bool b : v) a.push_back(b);
        return a;
    }
};

template <class T>
struct FieldIO<std::map<std::string, T>> {
    static void Read(const Json& j, std::map<std::string, T>& out, LoadContext& ctx) {
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it)
            FieldIO<T>::Read(it.value(), out[it.key()], ctx);
    }
    static Json Write(const std::map<std::string, T>& m, WriteContext& ctx) {
        Json o = Json::object();
        for (const auto& [k, v] : m) o[k] = FieldIO<T>::Write(v, ctx);
        return o;
    }
};

template <>
struct FieldIO<Handle<Node>> {
    static void Read(const Json& j, Handle<Node>& out, LoadContext& ctx) {
        out.Reset();
        if (j.is_null()) return;
        const std::string path =
            j.is_string() ? j.get<std::string>() : j.at("node").get<std::string>();
        ctx.Defer([&out, path, &ctx] { out = Handle<Node>(ctx.FindNode(path)); });
    }
    static Json Write(const Handle<Node>& h, WriteContext& ctx) {
        if (!h) return nullptr;
        return Json{{"node", ctx.PathOf(h.Get())}};
    }
};

template <class T>
struct FieldIO<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const Json& j, Handle<T>& out, LoadContext& ctx) {
        out.Reset();
        if (j.is_null()) return;
        const std::string path = j.at("node").get<std::string>();
        const std::string type = j.value("component", std::string());
        ctx.Defer([&out, path, type, &ctx] {
            Node* n = ctx.FindNode(path);
            if (!n) return;
            if (type.empty()) {
                out = Handle<T>(n->GetComponent<T>());
            } else {
                out = Handle<T>(dynamic_cast<T*>(GetComponentByType(*n, type)));
            }
        });
    }
    static Json Write(const Handle<T>& h, WriteContext& ctx) {
        if (!h) return nullptr;
        Json j{{"node", ctx.PathOf(h->GetNode())}};
        if (!h->TypeName().empty()) j["component"] = h->TypeName();
        return j;
    }
};

}  // namespace app
