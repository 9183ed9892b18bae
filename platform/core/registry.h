// Reflection: every component class registers its spec'd name, its fields (filled
// from scene files, read and set by the driver) and its public operations (wired to
// buttons in data). Plain records and static fields register the same way.
//
//     TL_REGISTER_COMPONENT(GameManager) {
//         c.field("timer", &GameManager::timer);
//         c.op("Pause", &GameManager::Pause);
//     }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prop.h"

namespace tl {

class Component;
class Engine;
class GameObject;
struct LoadContext;

// Bad data in a scene, template or settings file: names the file, object and field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> load;
    std::function<Prop(void* self)> get;
    // False when the value does not fit the field (the driver reports it).
    std::function<bool(void* self, const Prop& value)> set;
};

struct OpInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(void* self, int arg)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for records
    // Casts a Component* of this class to the pointer the field accessors expect.
    std::function<void*(Component*)> self;
    uint8_t callbacks = 0;  // the FrameCallback bits its components want (CallbacksOf)
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Its place among the registered classes (set on registration): an engine keeps
    // each class's components at this index.
    size_t index = 0;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

struct StaticInfo {
    std::string name;  // "GameConstants.currentLevelNumber"
    std::function<Prop()> get;
    std::function<bool(const Prop&)> set;
};

class Registry {
public:
    static Registry& instance();

    ClassInfo& addClass(ClassInfo info);
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    const ClassInfo* findForComponent(const Component& c) const;
    void addStatic(StaticInfo info);
    const StaticInfo* findStatic(std::string_view name) const;
    /// Every static, by name.
    std::vector<const StaticInfo*> statics() const;
    std::vector<const ClassInfo*> classes() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    size_t classCount_ = 0;
    std::map<std::type_index, ClassInfo*> byType_;
    std::map<std::string, StaticInfo, std::less<>> statics_;
};

}  // namespace tl

#include "platform/core/field_traits.h"

namespace tl {

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class V>
    ClassBuilder& field(std::string name, V T::*member) {
        info_.fields.push_back(FieldInfo{
            std::move(name),
            [member](void* self, const nlohmann::json& j, LoadContext& ctx) {
                FieldTraits<V>::load(static_cast<T*>(self)->*member, j, ctx);
            },
            [member](void* self) { return FieldTraits<V>::get(static_cast<T*>(self)->*member); },
            [member](void* self, const Prop& p) {
                return FieldTraits<V>::set(static_cast<T*>(self)->*member, p);
            }});
        return *this;
    }
    ClassBuilder& op(std::string name, void (T::*fn)()) {
        info_.ops.push_back(
            {std::move(name), false, [fn](void* self, int) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }
    ClassBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.ops.push_back(
            {std::move(name), true, [fn](void* self, int a) { (static_cast<T*>(self)->*fn)(a); }});
        return *this;
    }

private:
    ClassInfo& info_;
};

template <class V>
void RegisterStatic(std::string name, V* var) {
    Registry::instance().addStatic({std::move(name), [var] { return FieldTraits<V>::get(*var); },
                                    [var](const Prop& p) { return FieldTraits<V>::set(*var, p); }});
}

namespace detail {
template <class T>
struct AutoRegister {
    AutoRegister(const char* name, void (*reflect)(ClassBuilder<T>&)) {
        ClassInfo info;
        info.name = name;
        info.type = typeid(T);
        if constexpr (std::is_base_of_v<Component, T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
            info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
            info.callbacks = CallbacksOf<T>();
        }
        ClassInfo& stored = Registry::instance().addClass(std::move(info));
        ClassBuilder<T> builder(stored);
        reflect(builder);
    }
};
}  // namespace detail

}  // namespace tl

#define TL_REGISTER_AS(Type, Name)                                                   \
    static void tl_reflect_##Type(::tl::ClassBuilder<Type>& c);                      \
    [[maybe_unused]] static ::tl::detail::AutoRegister<Type> tl_autoregister_##Type( \
        Name, &tl_reflect_##Type);                                                   \
    static void tl_reflect_##Type([[maybe_unused]] ::tl::ClassBuilder<Type>& c)

// Components and plain records alike.
#define TL_REGISTER_COMPONENT(Type) TL_REGISTER_AS(Type, #Type)
#define TL_REGISTER_RECORD(Type) TL_REGISTER_AS(Type, #Type)
