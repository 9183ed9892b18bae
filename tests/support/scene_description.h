// A scene written out as text: every object's path, tag, layer, active flag and
// placing, and every component's enabled flag and reflected fields. References are
// told apart by whether they point into the scene described or elsewhere, so that
// two builds of one description into two scenes read the same.
#pragma once

#include <string>
#include <variant>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace tl::testing {

inline std::string DescribeValue(const Prop& p, const Scene& scene) {
    if (const auto* view = std::get_if<ObjectView>(&p.v)) {
        if (!view->object) return "null";
        return (&view->object->scene() == &scene ? "here " : "elsewhere ") + p.toString();
    }
    if (const auto* list = std::get_if<ListView>(&p.v)) {
        std::string s = "[";
        for (size_t i = 0; i < list->size; ++i) s += DescribeValue(list->at(i), scene) + ",";
        return s + "]";
    }
    if (const auto* rec = std::get_if<RecordView>(&p.v)) {
        std::string s = "{";
        for (const FieldInfo& f : rec->cls->fields)
            s += f.name + "=" + DescribeValue(f.get(rec->ptr), scene) + ",";
        return s + "}";
    }
    return p.toString();
}

inline void DescribeObject(const GameObject& go, std::string& out) {
    const Transform& t = go.transform();
    out += go.path() + " tag=" + go.tag + " layer=" + std::to_string(go.layer) +
           " active=" + std::to_string(go.activeSelf()) + " at " +
           Prop{t.localPosition()}.toString() + " turn " +
           Prop{EulerFromQuat(t.localRotation())}.toString() + " scale " +
           Prop{t.localScale()}.toString() + "\n";
    for (const auto& c : go.components()) {
        const ClassInfo* cls = c->classInfo();
        out += "  " + cls->name + " enabled=" + std::to_string(c->enabled()) + "\n";
        for (const FieldInfo& f : cls->fields)
            out +=
                "    " + f.name + "=" + DescribeValue(f.get(cls->self(c.get())), go.scene()) + "\n";
    }
    for (const Transform* k : t.children()) DescribeObject(k->gameObject(), out);
}

inline std::string DescribeScene(const Scene& scene) {
    std::string out;
    for (const GameObject* root : scene.roots()) DescribeObject(*root, out);
    return out;
}

}  // namespace tl::testing
