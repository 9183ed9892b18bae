// How each field type is read from scene data and shown to / set by the driver.
// Add a specialisation here (or next to the type) to make a new type reflectable.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/asset_ref.h"
#include "platform/core/call.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/prop.h"
#include "platform/core/template_ref.h"

namespace tl {

// Parses "[x, y, z]" style numeric arrays; fails naming the field otherwise.
float JsonNumber(const nlohmann::json& j, LoadContext& ctx);
Vec3 JsonVec3(const nlohmann::json& j, LoadContext& ctx);
Vec4 JsonColor(const nlohmann::json& j, LoadContext& ctx);
GameObject* JsonObjectRef(const nlohmann::json& j, LoadContext& ctx);  // null for json null
// Json null gives an empty reference.
TemplateRef JsonTemplateRef(const nlohmann::json& j, LoadContext& ctx);
Call JsonCall(const nlohmann::json& j, LoadContext& ctx);
// The pointer comes back untyped: cast it to the same type that was passed in, as AssetRef's load
// does.
std::shared_ptr<void> JsonAsset(std::type_index type, const nlohmann::json& j, LoadContext& ctx);
// Null when the type is not registered.
const ClassInfo* RecordClass(std::type_index type);
// Cuts label back to its first mark characters and appends "[i]". A label is
// spelt out for every entry of every list a scene loads, so it grows in place
// rather than being built afresh.
void AppendIndex(std::string& label, size_t mark, size_t i);
// self must point to an object of the very class that cls describes, since the fields write
// through it untyped.
void LoadRecord(void* self, const ClassInfo& cls, const nlohmann::json& j, LoadContext& ctx);

// The fallback for types without a specialisation of their own. Each version offers load from
// JSON, get for a Prop to show, and set, which returns false when the Prop does not fit. The
// second parameter is there for enable_if, which picks whole families such as integers or enums.
// An unregistered type still compiles here and is turned down by load.
template <class T, class = void>
struct FieldTraits {
    // Registered records: a JSON object of their fields.
    static void load(T& v, const nlohmann::json& j, LoadContext& ctx) {
        const ClassInfo* cls = RecordClass(typeid(T));
        if (!cls) ctx.fail("field type is not reflectable");
        LoadRecord(&v, *cls, j, ctx);
    }
    // The view points at v itself, so it must not outlive the record. set refuses a record as a
    // whole.
    static Prop get(T& v) { return {RecordView{&v, RecordClass(typeid(T))}}; }
    static bool set(T&, const Prop&) { return false; }
};

template <>
struct FieldTraits<bool> {
    static void load(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected true or false");
        v = j.get<bool>();
    }
    static Prop get(bool& v) { return {v}; }
    static bool set(bool& v, const Prop& p) {
        if (auto* b = std::get_if<bool>(&p.v)) return v = *b, true;
        return false;
    }
};

// bool is an integral type in C++ too, so it is left out by name and keeps its own rules. JSON
// must hold a true integer: 3 loads, 3.0 is refused. Values travel in a Prop as int64_t.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void load(T& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected an integer");
        v = j.get<T>();
    }
    static Prop get(T& v) { return {static_cast<int64_t>(v)}; }
    static bool set(T& v, const Prop& p) {
        if (auto* i = std::get_if<int64_t>(&p.v)) return v = static_cast<T>(*i), true;
        return false;
    }
};

// Data gives the enumerator's number, not its name, so renumbering an enum changes what existing
// scenes mean.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void load(T& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected an integer (enum value)");
        v = static_cast<T>(j.get<int>());
    }
    static Prop get(T& v) { return {static_cast<int64_t>(v)}; }
    static bool set(T& v, const Prop& p) {
        if (auto* i = std::get_if<int64_t>(&p.v)) return v = static_cast<T>(*i), true;
        return false;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void load(T& v, const nlohmann::json& j, LoadContext& ctx) {
        v = static_cast<T>(JsonNumber(j, ctx));
    }
    static Prop get(T& v) { return {static_cast<double>(v)}; }
    static bool set(T& v, const Prop& p) {
        // bool is turned away before isNumber is asked, so true cannot end up as 1.0 in a float
        // field.
        if (std::holds_alternative<bool>(p.v) || !p.isNumber()) return false;
        v = static_cast<T>(p.number());
        return true;
    }
};

template <>
struct FieldTraits<std::string> {
    static void load(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string");
        v = j.get<std::string>();
    }
    static Prop get(std::string& v) { return {v}; }
    static bool set(std::string& v, const Prop& p) {
        if (auto* s = std::get_if<std::string>(&p.v)) return v = *s, true;
        return false;
    }
};

template <>
struct FieldTraits<Vec3> {
    static void load(Vec3& v, const nlohmann::json& j, LoadContext& ctx) { v = JsonVec3(j, ctx); }
    static Prop get(Vec3& v) { return {v}; }
    static bool set(Vec3& v, const Prop& p) {
        if (auto* x = std::get_if<Vec3>(&p.v)) return v = *x, true;
        return false;
    }
};

// Travels as a Vec3. Loading [1, 2, 9] keeps (1, 2) and drops the 9; get fills z with 0, and set
// ignores whatever z it is handed.
template <>
struct FieldTraits<Vec2> {
    static void load(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
        Vec3 t = JsonVec3(j, ctx);
        v = {t.x, t.y};
    }
    static Prop get(Vec2& v) { return {Vec3(v, 0)}; }
    static bool set(Vec2& v, const Prop& p) {
        if (auto* x = std::get_if<Vec3>(&p.v)) return v = Vec2(*x), true;
        return false;
    }
};

// Read as a colour, so hex strings work as well as lists. get shows the first three parts without
// alpha, and set is refused.
template <>
struct FieldTraits<Vec4> {
    static void load(Vec4& v, const nlohmann::json& j, LoadContext& ctx) { v = JsonColor(j, ctx); }
    static Prop get(Vec4& v) { return {Vec3(v)}; }
    static bool set(Vec4&, const Prop&) { return false; }
};

template <>
struct FieldTraits<Quat> {
    // Euler degrees in data.
    static void load(Quat& v, const nlohmann::json& j, LoadContext& ctx) {
        v = QuatFromEuler(JsonVec3(j, ctx));
    }
    // Worked back from the quaternion, so the angles may differ from those in the data while
    // meaning the same rotation, such as 10 for 370.
    static Prop get(Quat& v) { return {EulerFromQuat(v)}; }
    static bool set(Quat& v, const Prop& p) {
        if (auto* x = std::get_if<Vec3>(&p.v)) return v = QuatFromEuler(*x), true;
        return false;
    }
};

// Data names an object by path, and T decides what is taken from it: the object itself, its
// transform, or its component of type T. Json null clears the reference, while an object without
// the wanted component fails the load.
template <class T>
struct FieldTraits<Ref<T>> {
    static void load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        GameObject* go = JsonObjectRef(j, ctx);
        if (!go) {
            v.reset();
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            v = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            v = &go->transform();
        } else {
            // Looks among the components the object has now, so they must be added before
            // references to them are loaded.
            T* c = go->GetComponent<T>();
            if (!c) ctx.fail("object '" + go->path() + "' has no component of the field's type");
            v = c;
        }
    }
    static Prop get(Ref<T>& v) {
        T* p = v.get();
        // A reference that yields no object is shown as an empty view. In a filled one, the second
        // member is set for components and null for objects and transforms.
        if (!p) return {ObjectView{}};
        if constexpr (std::is_same_v<T, GameObject>) {
            return {ObjectView{p, nullptr}};
        } else if constexpr (std::is_same_v<T, Transform>) {
            return {ObjectView{&p->gameObject(), nullptr}};
        } else {
            return {ObjectView{&p->gameObject(), p}};
        }
    }
    static bool set(Ref<T>&, const Prop&) { return false; }
};

template <>
struct FieldTraits<TemplateRef> {
    static void load(TemplateRef& v, const nlohmann::json& j, LoadContext& ctx) {
        v = JsonTemplateRef(j, ctx);
    }
    // Shown by name, with an empty string standing for no template.
    static Prop get(TemplateRef& v) { return {v ? v.name() : std::string()}; }
    static bool set(TemplateRef&, const Prop&) { return false; }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
    static void load(AssetRef<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        // The cast is sound because the asset was asked for under typeid(T). JsonAsset has also
        // made sure j is a string, which get_ref on the next line needs.
        v.ptr = std::static_pointer_cast<T>(JsonAsset(typeid(T), j, ctx));
        v.name = j.get_ref<const std::string&>();
    }
    static Prop get(AssetRef<T>& v) { return {v.name}; }
    static bool set(AssetRef<T>&, const Prop&) { return false; }
};

template <>
struct FieldTraits<Call> {
    static void load(Call& v, const nlohmann::json& j, LoadContext& ctx) { v = JsonCall(j, ctx); }
    static Prop get(Call& v) { return {v.describe()}; }
    static bool set(Call&, const Prop&) { return false; }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static void load(std::vector<E>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list");
        // Cleared before the resize, so entries start from their defaults and nothing of the old
        // list shows through where a record leaves a key out.
        v.clear();
        v.resize(j.size());
        const size_t mark = ctx.field.size();
        for (size_t i = 0; i < j.size(); ++i) {
            AppendIndex(ctx.field, mark, i);
            // vector<bool> packs its bits and has no bool& to hand out, so the value goes through
            // a local.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                FieldTraits<bool>::load(b, j[i], ctx);
                v[i] = b;
            } else {
                FieldTraits<E>::load(v[i], j[i], ctx);
            }
        }
        ctx.field.resize(mark);
    }
    static Prop get(std::vector<E>& v) {
        // The size is fixed when get is called but entries are read later through a reference to
        // v, so the vector must outlive the view and not shrink while it is in use.
        return {ListView{v.size(), [&v](size_t i) -> Prop {
                             if constexpr (std::is_same_v<E, bool>) {
                                 bool b = v[i];
                                 return FieldTraits<bool>::get(b);
                             } else {
                                 return FieldTraits<E>::get(v[i]);
                             }
                         }}};
    }
    static bool set(std::vector<E>&, const Prop&) { return false; }
};

// Unlike a vector, a shorter list leaves the rest alone: two entries for an array of four set v[0]
// and v[1], while v[2] and v[3] keep their values. More than N entries fail.
template <class E, size_t N>
struct FieldTraits<std::array<E, N>> {
    static void load(std::array<E, N>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() > N)
            ctx.fail("expected a list of at most " + std::to_string(N) + " entries");
        const size_t mark = ctx.field.size();
        for (size_t i = 0; i < j.size(); ++i) {
            AppendIndex(ctx.field, mark, i);
            FieldTraits<E>::load(v[i], j[i], ctx);
        }
        ctx.field.resize(mark);
    }
    static Prop get(std::array<E, N>& v) {
        // Lists all N entries, including those the data did not set, and refers to v, so the array
        // must outlive the view.
        return {ListView{N, [&v](size_t i) { return FieldTraits<E>::get(v[i]); }}};
    }
    static bool set(std::array<E, N>&, const Prop&) { return false; }
};

}  // namespace tl
