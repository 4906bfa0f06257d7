/*
 * Keeps the conversion rules and the list of types that can be found by name, and fills both
 * during static initialisation. A conversion looks its rule up by type through FindRule, and the
 * templates in the class cast the result back to the function type it was stored as. Type names
 * follow a separate path: TypeDescriptor::Of records a type under its demangled name, and FromName
 * finds it again. The name list is guarded by a mutex; the rule tables have no lock, so rules must
 * not change while another thread converts.
 */
#include "tools/collections/JsonRegister.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/scene/Node.h"

namespace app {

namespace {

struct Rules {
    // The shared pointer to void hides the function type but still destroys the object correctly.
    // The key must be the very type the function was made for, since Export and Import cast
    // without a check.
    std::unordered_map<std::type_index, std::shared_ptr<const void>> exporters, importers;
};

// A static inside a function is built on first use, so registration during static initialisation
// finds the tables ready.
Rules& Table() {
    static Rules rules;
    return rules;
}

std::mutex& TypesMutex() {
    static std::mutex m;
    return m;
}

// The transparent comparison lets FromName search with a string_view without building a string.
std::map<std::string, std::type_index, std::less<>>& KnownTypes() {
    static std::map<std::string, std::type_index, std::less<>> types;
    return types;
}

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // raw name serves instead.
    std::unique_ptr<char, decltype(&std::free)> out(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

template <class V>
OrderedJson Components(const V& v) {
    OrderedJson j = OrderedJson::object();
    j["x"] = static_cast<double>(v.x);
    j["y"] = static_cast<double>(v.y);
    // Members the type lacks are left out at compile time: Vec2 writes x and y, Quaternion all
    // four. Keys keep this order.
    if constexpr (requires { v.z; }) j["z"] = static_cast<double>(v.z);
    if constexpr (requires { v.w; }) j["w"] = static_cast<double>(v.w);
    return j;
}

// The rules are in place from the start, so no conversion depends on a call made first.
[[maybe_unused]] const bool installed = (JsonRegister::Register(), true);

}  // namespace

// ---- TypeDescriptor ----

TypeDescriptor::TypeDescriptor(std::type_index type) : type_(type) {}

void TypeDescriptor::Remember(const TypeDescriptor& d) {
    std::lock_guard lock(TypesMutex());
    // The descriptor is never empty here, because Of fills it first. insert_or_assign is used
    // since type_index has no default value for operator[] to create.
    KnownTypes().insert_or_assign(d.FullName(), *d.type_);
}

TypeDescriptor TypeDescriptor::FromName(std::string_view fullName) {
    std::lock_guard lock(TypesMutex());
    const auto& types = KnownTypes();
    // The text must equal the demangled name exactly, such as "app::Vec3". An unknown name gives
    // an empty descriptor, not an error.
    if (auto it = types.find(fullName); it != types.end()) return TypeDescriptor(it->second);
    return {};
}

std::string TypeDescriptor::FullName() const {
    return type_ ? Demangle(type_->name()) : std::string();
}

// ---- registry ----

void JsonRegister::SetRule(std::type_index type, std::shared_ptr<const void> rule, bool exporter) {
    (exporter ? Table().exporters : Table().importers).insert_or_assign(type, std::move(rule));
}

const void* JsonRegister::FindRule(std::type_index type, bool exporter) {
    const auto& rules = exporter ? Table().exporters : Table().importers;
    // The table keeps ownership: the pointer is good until the rule for this type is replaced or
    // Clear runs.
    if (auto it = rules.find(type); it != rules.end()) return it->second.get();
    throw Json::other_error::create(501,
                                    std::string("no JSON ") + (exporter ? "exporter" : "importer") +
                                        " for " + Demangle(type.name()),
                                    static_cast<const Json*>(nullptr));
}

bool JsonRegister::HasExporter(std::type_index type) {
    return Table().exporters.count(type) != 0;
}
bool JsonRegister::HasImporter(std::type_index type) {
    return Table().importers.count(type) != 0;
}

// Known type names stay, so FromName still works afterwards. Register brings back the built-in
// rules only, not those callers had added.
void JsonRegister::Clear() {
    Table().exporters.clear();
    Table().importers.clear();
}

// ---- the rules ----

void JsonRegister::Register() {
    RegiterType();
    RegisterFloat();
    RegisterVector3();
    RegisterVector2();
    RegisterQuaternion();
    RegisterNode();
}

void JsonRegister::RegiterType() {
    // Types that files commonly name are known from the start; others once named in code.
    TypeDescriptor::Of<bool>();
    // These calls matter for their side effect of recording the type; the returned descriptors are
    // dropped.
    TypeDescriptor::Of<int>();
    TypeDescriptor::Of<float>();
    TypeDescriptor::Of<double>();
    TypeDescriptor::Of<std::string>();
    TypeDescriptor::Of<Vec2>();
    TypeDescriptor::Of<Vec3>();
    TypeDescriptor::Of<Quaternion>();
    TypeDescriptor::Of<Color>();
    TypeDescriptor::Of<Rect>();
    TypeDescriptor::Of<Node>();
    SetExporter<TypeDescriptor>([](const TypeDescriptor& t) {
        return t ? OrderedJson(t.FullName()) : OrderedJson(nullptr);
    });
    // Null mirrors what the exporter writes for an empty descriptor. JSON that is neither null nor
    // a string makes get throw.
    SetImporter<TypeDescriptor>([](const Json& j) {
        if (j.is_null()) return TypeDescriptor();
        return TypeDescriptor::FromName(j.get<std::string>());
    });
}

void JsonRegister::RegisterFloat() {
    // Widening is exact, so a float survives the round trip: 0.1f is written as about
    // 0.100000001490116 and narrows back to the same value.
    SetExporter<float>([](const float& f) { return OrderedJson(static_cast<double>(f)); });
    SetImporter<float>([](const Json& j) { return static_cast<float>(j.get<double>()); });
}

void JsonRegister::RegisterVector3() {
    SetExporter<Vec3>([](const Vec3& v) { return Components(v); });
}

// With no importer installed, reading a Vec2 with j.get throws through FindRule until a caller
// supplies one with SetImporter.
void JsonRegister::RegisterVector2() {
    SetExporter<Vec2>([](const Vec2& v) { return Components(v); });
}

void JsonRegister::RegisterQuaternion() {
    SetExporter<Quaternion>([](const Quaternion& q) { return Components(q); });
}

void JsonRegister::RegisterNode() {
    SetExporter<Handle<Node>>([](const Handle<Node>& node) {
        OrderedJson j = OrderedJson::object();
        // The handle is tested before Name is called, so an empty one yields the placeholder text.
        // Node pointers arrive here too, wrapped in a handle by their converter.
        j["name"] = node ? node->Name() : std::string(kMissingNode);
        return j;
    });
}

}  // namespace app
