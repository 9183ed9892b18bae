/*
 * Turns the "objects" of a scene description into a tree of ObjectPlans in which each class, field
 * and template is already looked up. ScenePlan::Make runs a PlanReader over the roots, and the
 * reader calls itself for children and for the root of a named template. Anything it cannot place
 * makes it return false, which passes up until Make gives null instead of a partial plan. Field
 * values are not copied: the plan points into the JSON and shares ownership of it.
 */
#include "platform/core/scene_plan.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/field_traits.h"
#include "platform/core/load_context.h"
#include "platform/core/registry.h"
#include "platform/core/template_ref.h"

namespace tl {

using nlohmann::json;

namespace {

// Reads descriptions the builder has read without a fault; a template named
// several times is read once.
class PlanReader {
public:
    explicit PlanReader(Engine& engine) : engine_(engine) {}

    bool object(const json& d, const std::string& file, ObjectPlan& out) {
        if (!d.is_object()) return false;
        if (d.contains("template")) {
            const TemplateRef t = engine_.templates.get(d["template"].get<std::string>());
            out.templ = t.data;
            // The template's own plan is kept apart from this object's keys, so several instances
            // can share it while each keeps its own name and overrides.
            if (!(out.instance = instance(*t.data))) return false;
        }
        LoadContext ctx{engine_, file, "", "", {}};
        for (const auto& [key, v] : d.items()) {
            ctx.field = key;
            if (key == "name") out.name = v.get<std::string>();
            out.keys.read(key, v, ctx);
        }
        // An instance may go without a name, as its template gives one; a plain object has nothing
        // to fall back on.
        if (!out.templ && !out.name) return false;
        if (d.contains("components"))
            for (const json& c : d["components"]) {
                ComponentPlan part;
                part.cls = Registry::instance().find(c["type"].get<std::string>());
                if (!part.cls || !part.cls->create) return false;
                if (c.contains("enabled")) part.enabled = c["enabled"].get<bool>();
                if (!fields(c, *part.cls, part.fields)) return false;
                out.components.push_back(std::move(part));
            }
        if (d.contains("override"))
            for (const auto& [path, classes] : d["override"].items())
                for (const auto& [clsName, values] : classes.items()) {
                    OverridePlan o{path, clsName, Registry::instance().find(clsName), {}};
                    if (!o.cls || !fields(values, *o.cls, o.fields)) return false;
                    out.overrides.push_back(std::move(o));
                }
        if (d.contains("children"))
            for (const json& k : d["children"]) {
                out.children.emplace_back();
                if (!object(k, file, out.children.back())) return false;
            }
        return true;
    }

private:
    // The builder passes over "type" and "enabled" among a component's fields,
    // and so among an override's.
    static bool fields(const json& values, const ClassInfo& cls, std::vector<FieldPlan>& out) {
        for (auto it = values.begin(); it != values.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* f = cls.field(key);
            if (!f) return false;
            // Points at the value inside the description, which must outlive the plan: doc_ holds
            // a scene's, templ a template's.
            out.push_back({f, &it.value()});
        }
        return true;
    }

    // Looks plans up by the address of the data. The template's objects are read with its own file
    // in the context, not the scene's.
    std::shared_ptr<const ObjectPlan> instance(const TemplateData& t) {
        if (auto it = templates_.find(&t); it != templates_.end()) return it->second;
        auto plan = std::make_shared<ObjectPlan>();
        if (!t.root || !object(*t.root, t.file, *plan)) plan = nullptr;
        templates_[&t] = plan;
        return plan;
    }

    Engine& engine_;
    std::map<const TemplateData*, std::shared_ptr<const ObjectPlan>> templates_;
};

}  // namespace

std::shared_ptr<const ScenePlan> ScenePlan::Make(Engine& engine, std::shared_ptr<const json> doc,
                                                 const std::string& file) {
    if (!doc || !doc->is_object() || !doc->contains("objects")) return nullptr;
    auto plan = std::shared_ptr<ScenePlan>(new ScenePlan());
    plan->templatesVersion_ = engine.templates.version();
    PlanReader reader(engine);
    try {
        for (const json& d : (*doc)["objects"]) {
            plan->roots_.emplace_back();
            if (!reader.object(d, file, plan->roots_.back())) return nullptr;
        }
    } catch (const std::exception&) {
        return nullptr;  // not a description the builder took: it stays the builder's
    }
    // Only the shared pointer moves, so the value pointers taken above stay good.
    plan->doc_ = std::move(doc);
    return plan;
}

// Any change counts, even to a template this plan does not use: one put() takes the version from 3
// to 4, and a plan read at 3 is out of date.
bool ScenePlan::current(const Engine& engine) const {
    return engine.templates.version() == templatesVersion_;
}

}  // namespace tl
