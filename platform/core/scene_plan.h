// A scene file read once into what the builder does with it: which objects, from
// which templates, their names and placings, which components with which fields
// from which values, which overrides. A headless run loads the same few scenes
// hundreds of times, and reading the description afresh at each load (its keys
// looked up by name, classes and fields found by name, labels spelt out) cost as
// much as making the objects. Building from the plan does what building from the
// description does, in the same order.
//
// A plan is read only from a description the builder has built once without a
// fault, so it checks nothing the builder checked; it keeps the description (the
// field values are read from it at each build) and the templates it names.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_keys.h"

namespace tl {

class Engine;
struct ClassInfo;
struct FieldInfo;
struct TemplateData;

struct FieldPlan {
    const FieldInfo* info;
    const nlohmann::json* value;
};

struct ComponentPlan {
    const ClassInfo* cls;
    std::optional<bool> enabled;
    std::vector<FieldPlan> fields;
};

struct OverridePlan {
    std::string path;  // "." for the object itself
    std::string className;
    const ClassInfo* cls;
    std::vector<FieldPlan> fields;
};

struct ObjectPlan {
    // An instance of a template: its root's own plan, built in the template's
    // file, then this object's keys over it. Null for a plain object.
    std::shared_ptr<const TemplateData> templ;
    std::shared_ptr<const ObjectPlan> instance;
    std::optional<std::string> name;  // always set for a plain object
    ObjectKeys keys;
    std::vector<ComponentPlan> components;
    std::vector<OverridePlan> overrides;
    std::vector<ObjectPlan> children;
};

class ScenePlan {
public:
    /// The plan of a scene file's root (that the builder has built without a
    /// fault); null if it holds something the plan does not know.
    static std::shared_ptr<const ScenePlan> Make(Engine& engine,
                                                 std::shared_ptr<const nlohmann::json> doc,
                                                 const std::string& file);

    const std::vector<ObjectPlan>& roots() const { return roots_; }
    /// False once the engine's templates changed since the plan was read: a
    /// template it holds may no longer be the one its name gives.
    bool current(const Engine& engine) const;

private:
    std::shared_ptr<const nlohmann::json> doc_;
    std::vector<ObjectPlan> roots_;
    uint64_t templatesVersion_ = 0;
};

}  // namespace tl
