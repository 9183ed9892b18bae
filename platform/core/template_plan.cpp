/*
 * Reads a template's description once into a tree of nodes, then makes instances from it in two
 * passes. make creates the objects and components of the whole tree, and build then loads their
 * fields, so a field may refer to an object that comes later in the template. The passes meet in
 * Instance, whose object and component lists are in order of creation. Make gives null when read
 * meets something it leaves to the builder.
 */
#include "platform/core/template_plan.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/field_traits.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/template_ref.h"

namespace tl {

using nlohmann::json;

std::shared_ptr<const TemplatePlan> TemplatePlan::Make(Engine& engine, const TemplateData& data) {
    if (!data.root) return nullptr;
    auto plan = std::shared_ptr<TemplatePlan>(new TemplatePlan());
    plan->file_ = data.file;
    if (!plan->read(engine, *data.root, plan->root_)) return nullptr;
    return plan;
}

// The builder has read this description without a fault, so only what it would
// have done is taken from it here; a key it does not know cannot be in it.
bool TemplatePlan::read(Engine& engine, const json& d, Node& out) const {
    // The test is repeated for each child, so a template or override at any depth makes the whole
    // plan null.
    if (!d.is_object() || d.contains("template") || d.contains("override")) return false;
    out.name = d.at("name").get<std::string>();
    LoadContext ctx{engine, file_, out.name, "", {}};
    for (const auto& [key, v] : d.items()) {
        ctx.field = key;
        out.keys.read(key, v, ctx);
    }
    if (d.contains("components")) {
        for (const json& c : d["components"]) {
            Part part;
            part.cls = Registry::instance().find(c["type"].get<std::string>());
            if (!part.cls || !part.cls->create) return false;
            if (c.contains("enabled")) part.enabled = c["enabled"].get<bool>();
            for (const auto& [key, value] : c.items()) {
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* f = part.cls->field(key);
                if (!f) return false;
                // Points into the template's root. The plan does not keep that root, so it must
                // stay alive as long as the plan is used.
                part.fields.push_back({f, &value, part.cls->name + "." + key});
            }
            out.parts.push_back(std::move(part));
        }
    }
    if (d.contains("children"))
        for (const json& k : d["children"]) {
            out.children.emplace_back();
            if (!read(engine, k, out.children.back())) return false;
        }
    return true;
}

GameObject* TemplatePlan::make(const Node& node, Scene& scene, Transform* parent,
                               Instance& made) const {
    GameObject* go = scene.createObject(node.name);
    go->asleep_ = true;
    if (parent) go->transform().SetParent(parent, false);
    node.keys.applyTo(*go);
    // Noted before its own components and its children are added, so firstPart is the index of its
    // first component: with two on the root and one on its first child, the root has 0 and the
    // child 2.
    made.objects.push_back({&node, go, made.parts.size()});
    for (const Part& part : node.parts) {
        Component* c = go->AddComponentByClass(*part.cls);
        if (part.enabled) c->setEnabled(*part.enabled);
        made.parts.push_back(c);
    }
    for (const Node& kid : node.children) make(kid, scene, &go->transform(), made);
    return go;
}

GameObject* TemplatePlan::build(Engine& engine, Scene& scene, Transform* parent) const {
    Instance made;
    GameObject* root = make(root_, scene, parent, made);
    // References resolve from the instance's root, then from the scene's, as the
    // builder resolves them.
    auto resolve = [root, &scene](std::string_view path) -> GameObject* {
        if (path == ".") return root;
        if (Transform* t = root->transform().Find(path)) return &t->gameObject();
        return scene.find(path);
    };
    // One context for the whole instance: only the object and the field change.
    LoadContext ctx{engine, file_, "", "", resolve};
    try {
        for (const Made& m : made.objects) {
            size_t k = m.firstPart;
            ctx.pathOf = m.object;
            for (const Part& part : m.node->parts) {
                // Takes components in the order make added them, so k has to advance even for a
                // part without fields.
                Component* c = made.parts[k++];
                if (part.fields.empty()) continue;
                void* self = part.cls->self(c);
                for (const Field& f : part.fields) {
                    ctx.field = f.label;
                    f.info->load(self, *f.value, ctx);
                }
            }
        }
    } catch (...) {
        // A half-loaded instance is removed before the error goes on to the caller.
        root->destroyNow();
        engine.purgeDestroyed();
        throw;
    }
    return root;
}

}  // namespace tl
