// A reflected value as the automation driver and the scene loader see it: a plain
// value, a reference to an object or component, a list, or a record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "platform/core/math.h"

namespace tl {

class Component;
class GameObject;
class Transform;
struct ClassInfo;

struct Prop;
struct ListView {
    size_t size = 0;
    std::function<Prop(size_t)> at;
};
struct RecordView {
    void* ptr = nullptr;
    const ClassInfo* cls = nullptr;
};
struct ObjectView {
    GameObject* object = nullptr;    // null: an empty or dead reference
    Component* component = nullptr;  // set when the reference is to a component
};

struct Prop {
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string, Vec3, ObjectView,
                               ListView, RecordView>;
    Value v;

    bool isNone() const { return std::holds_alternative<std::monostate>(v); }
    bool isNumber() const {
        return std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v) ||
               std::holds_alternative<bool>(v);
    }
    double number() const;
    std::string toString() const;
};

}  // namespace tl
