#pragma once
// Component types by name, each with a small table of its fields, so that scene and template
// files can make any registered component and set any of its fields. A field the file does
// not set keeps its code default. Register a type next to its own code:
//
//   RUNTIME_COMPONENT(LogoScene) {
//       t.Field("nextSceneName", &LogoScene::nextSceneName);
//       t.Field("waitFlags", &LogoScene::waitFlags);
//   }
//
// and a type that extends a registered one may start with t.Inherit<Base>(). Methods that
// callback lists in files may call are registered with t.Method("Open", &OpenUrl::Open).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/data/FieldIO.h"

namespace app {

struct FieldInfo {
    std::string name;
    std::function<void(Component*, const Json&, LoadContext&)> read;
    std::function<Json(const Component*, WriteContext&)> write;
};

/// A method that files may call from a callback list, with at most one fixed argument.
struct MethodInfo {
    std::string name;
    std::function<void(Component*, const Json& arg)> invoke;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// Registered types whose fields and methods this one has too (looked up when used, so
    /// the order in which files register does not matter).
    std::vector<std::type_index> bases;
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    /// True when this type is `typeName` or extends it.
    bool IsA(std::string_view typeName) const;
    /// Own fields and the bases' fields, bases first.
    std::vector<const FieldInfo*> AllFields() const;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& Get();
    TypeInfo& Add(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// A new component of the named type, or null when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A field of T or of one of its base classes.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Field(std::string name, V Owner::*member) {
        info_.fields.push_back({std::move(name),
                                [member](Component* c, const Json& j, LoadContext& ctx) {
                                    FieldIO<V>::Read(j, static_cast<T*>(c)->*member, ctx);
                                },
                                [member](const Component* c, WriteContext& ctx) {
                                    return FieldIO<V>::Write(static_cast<const T*>(c)->*member,
                                                             ctx);
                                }});
        return *this;
    }

    /// A method without arguments that callback lists in files may call.
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        info_.methods.push_back({std::move(name), [method](Component* c, const Json&) {
                                     (static_cast<T*>(c)->*method)();
                                 }});
        return *this;
    }

    /// A method with one argument, given in the file as the call's "arg".
    template <class A>
    TypeBuilder& Method(std::string name, void (T::*method)(A)) {
        using V = std::remove_cvref_t<A>;
        info_.methods.push_back({std::move(name), [method](Component* c, const Json& arg) {
                                     V value{};
                                     LoadContext none(nullptr, nullptr, "call");
                                     if (!arg.is_null()) FieldIO<V>::Read(arg, value, none);
                                     (static_cast<T*>(c)->*method)(value);
                                 }});
        return *this;
    }

    /// Gives this type the fields and methods of a registered base type.
    template <class Base>
    TypeBuilder& Inherit() {
        info_.bases.push_back(std::type_index(typeid(Base)));
        return *this;
    }

  private:
    TypeInfo& info_;
};

template <class T>
bool RegisterComponent(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    TypeInfo& info = ComponentRegistry::Get().Add(name, std::type_index(typeid(T)),
                                                  [] { return MakeComponent<T>(); });
    TypeBuilder<T> builder(info);
    reflect(builder);
    return true;
}

}  // namespace app

#define RUNTIME_COMPONENT(T)                            \
    static void reflect_##T(::app::TypeBuilder<T>& t);  \
    [[maybe_unused]] static const bool registered_##T = \
        ::app::RegisterComponent<T>(#T, &reflect_##T);  \
    static void reflect_##T([[maybe_unused]] ::app::TypeBuilder<T>& t)
