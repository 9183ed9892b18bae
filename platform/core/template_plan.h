// A template read once into the steps that make an instance of it: which objects,
// their names and placings, which components and which of their fields to set
// from which value. Effects are made from templates by the dozen a second, and
// reading the description afresh each time (its keys looked up by name, the
// classes and fields found by name, the paths spelt out) cost more than making
// the objects. An instance made from the plan is the one the builder makes.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_keys.h"

namespace tl {

class Component;
class Engine;
class GameObject;
class Scene;
class Transform;
struct ClassInfo;
struct FieldInfo;
struct TemplateData;

class TemplatePlan {
public:
    /// The plan of a template the builder has made once without a fault; null when
    /// it holds what only the builder handles (templates within it, overrides).
    static std::shared_ptr<const TemplatePlan> Make(Engine& engine, const TemplateData& data);

    /// A new instance under parent (or as a root), asleep, as BuildTemplate makes
    /// it. Throws LoadError as the builder does (a reference that names no object).
    GameObject* build(Engine& engine, Scene& scene, Transform* parent) const;

private:
    struct Field {
        const FieldInfo* info;
        const nlohmann::json* value;
        std::string label;  // "Class.field", as the builder names it in an error
    };
    struct Part {
        const ClassInfo* cls;
        std::optional<bool> enabled;
        std::vector<Field> fields;
    };
    struct Node {
        std::string name;
        ObjectKeys keys;
        std::vector<Part> parts;
        std::vector<Node> children;
    };
    struct Made {
        const Node* node;
        GameObject* object;
        size_t firstPart;  // where its components start in the instance's list
    };
    struct Instance {
        std::vector<Made> objects;
        std::vector<Component*> parts;
    };

    bool read(Engine& engine, const nlohmann::json& d, Node& out) const;
    GameObject* make(const Node& node, Scene& scene, Transform* parent, Instance& made) const;

    std::string file_;
    Node root_;
};

}  // namespace tl
