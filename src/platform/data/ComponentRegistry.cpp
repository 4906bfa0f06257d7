/*
 * Holds the table of registered component types and answers lookups by name and by C++ type.
 * Registration fills both maps through Add, and loaders then create components and find fields or
 * methods by name. Lookups that miss on a type go on to its bases through the same registry.
 */
#include "platform/data/ComponentRegistry.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace app {

// Own fields come first, then each base depth-first in the order it was added, so a type's own
// field hides a base field of that name. A base that is not registered is skipped.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    for (const auto& b : bases)
        if (const TypeInfo* base = ComponentRegistry::Get().Find(b))
            if (const FieldInfo* f = base->FindField(field)) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    for (const auto& b : bases)
        if (const TypeInfo* base = ComponentRegistry::Get().Find(b))
            if (const MethodInfo* m = base->FindMethod(method)) return m;
    return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    if (name == typeName) return true;
    for (const auto& b : bases)
        if (const TypeInfo* base = ComponentRegistry::Get().Find(b))
            if (base->IsA(typeName)) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    for (const auto& b : bases)
        if (const TypeInfo* base = ComponentRegistry::Get().Find(b))
            for (const FieldInfo* f : base->AllFields()) out.push_back(f);
    // Own fields go last, so a name that a base also has appears twice, the base's entry first.
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

ComponentRegistry& ComponentRegistry::Get() {
    // Built on first use, so registrations running during static initialisation in other source
    // files find it ready.
    static ComponentRegistry registry;
    return registry;
}

TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type,
                                 std::function<std::unique_ptr<Component>()> create) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->create = std::move(create);
    // The map owns the TypeInfo through a pointer, so its address survives rehashing; byType_ and
    // the returned reference rely on that.
    TypeInfo* raw = info.get();
    byName_[name] = std::move(info);
    byType_[type] = raw;
    return *raw;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    return info ? info->create() : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    // The hash map has no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Component* GetComponentByType(const Node& node, std::string_view typeName) {
    // An exact match wins even over an earlier extending type: with AnimatedButton before
    // PushButton on the node, "PushButton" gives the second.
    for (const auto& c : node.Components())
        if (c->TypeName() == typeName) return c.get();
    for (const auto& c : node.Components())
        if (const TypeInfo* info = ComponentRegistry::Get().Find(c->TypeName());
            info && info->IsA(typeName))
            return c.get();
    return nullptr;
}

namespace {
const bool namesComponents = [] {
    Component::SetTypeNamer([](const Component& c) {
        const TypeInfo* info = ComponentRegistry::Get().Find(std::type_index(typeid(c)));
        return info ? info->name : std::string();
    });
    return true;
}();
}  // namespace

}  // namespace app
