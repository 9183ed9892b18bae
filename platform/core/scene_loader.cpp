/*
 * Turns scene and template descriptions, as JSON or as plans read from it, into trees of sleeping
 * game objects. The build methods of SceneBuilder create objects and components and queue a job
 * for each set of fields; finish then runs the jobs in queue order. Frames record which file and
 * template instance a job came from, and resolve climbs them to look up a path. The free functions
 * drive a builder from start to finish, and WakeObjects clears the sleep flags of a finished tree.
 */
#include "platform/core/scene_loader.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/load_context.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_plan.h"
#include "platform/core/template_plan.h"
#include "platform/core/template_ref.h"

namespace tl {

using nlohmann::json;

// The surroundings in which references are looked up. Each template instance gets its own frame,
// linked by outer to the frame of the description that uses it.
struct SceneBuilder::Frame {
    std::string file;
    GameObject* root = nullptr;    // template instance root; null for a scene file
    const Frame* outer = nullptr;  // where a template instance's overrides resolve
};

// A component's fields to set: read by name from desc, or from a plan's list.
struct SceneBuilder::Job {
    // The pointers own nothing: the description or plan, and the frame, must outlive the job, that
    // is, last until finish has run.
    Component* component;
    const ClassInfo* cls;
    const json* desc;
    const Frame* frame;
    const std::vector<FieldPlan>* planned = nullptr;
};

// A template that contains itself would otherwise recurse without end. Roots start at depth 0, so
// depth 64 still builds and 65 throws.
static constexpr int kMaxDepth = 64;

SceneBuilder::SceneBuilder(Engine& engine, Scene& scene) : engine_(engine), scene_(scene) {}
SceneBuilder::~SceneBuilder() = default;

static void Fail(const std::string& file, const std::string& path, const std::string& msg) {
    std::string w = file;
    if (!path.empty()) w += ": object '" + path + "'";
    throw LoadError(w + ": " + msg);
}

// Keeps a pointer into root, and the jobs queued later point into it too, so the caller must hold
// the JSON until finish returns.
void SceneBuilder::beginScene(const json& root, const std::string& file) {
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        Fail(file, "", "a scene file is {\"objects\": [...]}");
    for (auto& [k, v] : root.items())
        if (k != "objects" && k != "name") Fail(file, "", "unknown key '" + k + "'");
    // Frames live on the heap because jobs and inner frames keep pointers to them, which must stay
    // valid when frames_ grows.
    frames_.push_back(std::make_unique<Frame>(Frame{file, nullptr, nullptr}));
    sceneFrame_ = frames_.back().get();
    sceneRoots_ = &root["objects"];
    nextRoot_ = 0;
}

void SceneBuilder::beginScene(const ScenePlan& plan, const std::string& file) {
    frames_.push_back(std::make_unique<Frame>(Frame{file, nullptr, nullptr}));
    sceneFrame_ = frames_.back().get();
    plan_ = &plan;
    nextRoot_ = 0;
}

// A plan takes precedence over JSON; before either beginScene the count is 0, so buildNextRoot
// just returns false.
size_t SceneBuilder::rootCount() const {
    if (plan_) return plan_->roots().size();
    return sceneRoots_ ? sceneRoots_->size() : 0;
}

bool SceneBuilder::buildNextRoot() {
    if (nextRoot_ >= rootCount()) return false;
    if (plan_)
        buildPlanned(plan_->roots()[nextRoot_++], nullptr, sceneFrame_, false);
    else
        buildObject((*sceneRoots_)[nextRoot_++], nullptr, sceneFrame_, false, 0);
    return true;
}

// What buildObject does with the description the plan was read from, step for
// step, so that the objects, their components and the order of the fields set
// are the same.
GameObject* SceneBuilder::buildPlanned(const ObjectPlan& p, Transform* parent, Frame* frame,
                                       bool isRoot) {
    GameObject* go = nullptr;
    if (p.templ) {
        // The new frame's outer is the frame of the using description, so a path not found inside
        // the instance is tried there next.
        frames_.push_back(std::make_unique<Frame>(Frame{p.templ->file, nullptr, frame}));
        go = buildPlanned(*p.instance, parent, frames_.back().get(), true);
    } else {
        go = scene_.createObject(*p.name);
        go->asleep_ = true;
        if (parent) go->transform().SetParent(parent, false);
    }
    // When a template's own root is itself made from a template, the inner call set the inner
    // frame's root and this sets the outer one to the same object.
    if (isRoot) frame->root = go;
    // The instance's name replaces the one the template gave, so it must come after the nested
    // build.
    if (p.templ && p.name) go->name = *p.name;
    p.keys.applyTo(*go);
    for (const ComponentPlan& c : p.components) {
        Component* comp = go->AddComponentByClass(*c.cls);
        if (c.enabled) comp->setEnabled(*c.enabled);
        // The job points at the plan's field list, so nothing is copied, but the plan has to stay
        // alive until finish.
        jobs_.push_back({comp, c.cls, nullptr, frame, &c.fields});
    }
    // The plan was read from a description whose overrides found their targets, so
    // these faults mean the objects came out otherwise; they are named as the
    // builder names them all the same.
    const auto fail = [&](const std::string& problem) {
        LoadContext{engine_, frame->file, "", "override", {}, go}.fail(problem);
    };
    for (const OverridePlan& o : p.overrides) {
        GameObject* target = go;
        if (o.path != ".") {
            Transform* t = go->transform().Find(o.path);
            if (!t) fail("no child '" + o.path + "' to override");
            target = &t->gameObject();
        }
        Component* comp = nullptr;
        for (auto& c : target->components())
            if (c->classInfo() == o.cls) comp = c.get();
        if (!comp) fail("'" + target->path() + "' has no " + o.className + " to override");
        // Queued after the jobs of the template instance, so the override's values are loaded last
        // and win.
        jobs_.push_back({comp, o.cls, nullptr, frame, &o.fields});
    }
    for (const ObjectPlan& k : p.children) buildPlanned(k, &go->transform(), frame, false);
    return go;
}

GameObject* SceneBuilder::buildTemplate(const TemplateData& data, Transform* parent) {
    // The empty deleter makes a pointer that does not own: data goes in the same list as shared
    // templates, but the caller must keep it alive until finish.
    keep_.push_back(std::shared_ptr<const TemplateData>(&data, [](const TemplateData*) {}));
    frames_.push_back(std::make_unique<Frame>(Frame{data.file, nullptr, nullptr}));
    return buildObject(*data.root, parent, frames_.back().get(), true, 0);
}

GameObject* SceneBuilder::buildObject(const json& d, Transform* parent, Frame* frame, bool isRoot,
                                      int depth) {
    // Named before it exists, so that a fault in its template still says which object.
    bool named = d.is_object() && d.contains("name") && d["name"].is_string();
    // The "?" stands in error paths for an object whose name is missing or not a string.
    std::string own = named ? d["name"].get<std::string>() : "?";
    const auto where = [&] { return parent ? parent->gameObject().path() + "/" + own : own; };
    if (!d.is_object()) Fail(frame->file, where(), "an object description must be a JSON object");
    if (depth > kMaxDepth) Fail(frame->file, where(), "objects nested too deep (a template loop?)");
    GameObject* go = nullptr;
    if (d.contains("template")) {
        if (!d["template"].is_string())
            Fail(frame->file, where(), "field 'template': expected a name");
        TemplateRef t;
        try {
            t = engine_.templates.get(d["template"].get<std::string>());
        } catch (const LoadError& e) {
            Fail(frame->file, where(), std::string("field 'template': ") + e.what());
        }
        // Jobs point into the template's JSON, so the builder shares ownership of it until it is
        // itself destroyed.
        keep_.push_back(t.data);
        frames_.push_back(std::make_unique<Frame>(Frame{t.data->file, nullptr, frame}));
        // A template step counts as one level of depth even though it adds no parent, so a
        // template whose root names itself also hits the limit.
        go = buildObject(*t.data->root, parent, frames_.back().get(), true, depth + 1);
        if (isRoot) frame->root = go;
    } else {
        if (!d.contains("name") || !d["name"].is_string())
            Fail(frame->file, where(), "every object needs a \"name\"");
        go = scene_.createObject(d["name"].get<std::string>());
        // Marked asleep before it gets a parent, components or children; WakeObjects clears the
        // flag when the tree is done.
        go->asleep_ = true;
        if (parent) go->transform().SetParent(parent, false);
        if (isRoot) frame->root = go;
    }
    // For a template instance the whole template tree exists by now, so the keys here replace the
    // template's and overrides can find its children. Children listed in this same description are
    // built after the overrides are queued, so an override path cannot reach them.
    applyBasics(d, *go, *frame);
    if (d.contains("components")) addComponents(d["components"], *go, *frame);
    if (d.contains("override")) queueOverrides(d["override"], *go, *frame);
    if (d.contains("children")) {
        const json& kids = d["children"];
        if (!kids.is_array()) Fail(frame->file, go->path(), "'children' must be a list");
        for (const json& k : kids) buildObject(k, &go->transform(), frame, false, depth + 1);
    }
    return go;
}

// Sets only the keys that are present, so an instance keeps the template's tag, layer or position
// where its own description leaves them out. A key that is not known stops the load, which catches
// misspellings.
void SceneBuilder::applyBasics(const json& d, GameObject& go, Frame& frame) {
    LoadContext ctx{engine_, frame.file, "", "", {}, &go};
    for (auto& [key, v] : d.items()) {
        ctx.field = key;
        if (key == "name") {
            if (!v.is_string()) ctx.fail("expected a string");
            // Errors name the object as it was when its description was first read.
            if (go.name != v.get<std::string>()) ctx.objectPath = go.path();
            go.name = v.get<std::string>();
        } else if (key == "tag") {
            if (!v.is_string()) ctx.fail("expected a string");
            go.tag = v.get<std::string>();
        } else if (key == "layer") {
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31)
                ctx.fail("a layer is an integer from 0 to 31");
            go.layer = v.get<int>();
        } else if (key == "active") {
            if (!v.is_boolean()) ctx.fail("expected true or false");
            go.activeSelf_ = v.get<bool>();
        } else if (key == "position") {
            go.transform().setLocalPosition(JsonVec3(v, ctx));
        } else if (key == "rotation") {
            go.transform().setLocalRotation(QuatFromEuler(JsonVec3(v, ctx)));
        } else if (key == "scale") {
            // A single number is handed to Vec3 alone, so "scale": 2 is accepted as well as a
            // list.
            go.transform().setLocalScale(v.is_number() ? Vec3(v.get<float>()) : JsonVec3(v, ctx));
        } else if (key != "template" && key != "components" && key != "children" &&
                   key != "override") {
            ctx.fail("unknown key");
        }
    }
}

void SceneBuilder::addComponents(const json& list, GameObject& go, Frame& frame) {
    LoadContext ctx{engine_, frame.file, "", "components", {}, &go};
    if (!list.is_array()) ctx.fail("expected a list of components");
    for (const json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx.fail("every component needs a \"type\"");
        std::string type = c["type"].get<std::string>();
        const ClassInfo* cls = Registry::instance().find(type);
        // A class that is registered but has no create function is refused with the same message
        // as an unknown name.
        if (!cls || !cls->create) ctx.fail("unknown component '" + type + "'");
        Component* comp = go.AddComponentByClass(*cls);
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) ctx.fail("'enabled' must be true or false");
            // Applied at once, not queued as a field; finish skips the key for that reason.
            comp->setEnabled(c["enabled"].get<bool>());
        }
        // Points at the element inside the caller's JSON, which is why the loop takes each one by
        // reference and not by value.
        jobs_.push_back({comp, cls, &c, &frame});
    }
}

// Finds each target right away but only queues its fields. The path "." means the object itself,
// and any other path is looked up below it; a missing child or component throws here, before
// finish.
void SceneBuilder::queueOverrides(const json& d, GameObject& go, Frame& frame) {
    LoadContext ctx{engine_, frame.file, "", "override", {}, &go};
    if (!d.is_object()) ctx.fail("expected {\"child/path\": {\"Class\": {fields}}}");
    for (auto& [path, classes] : d.items()) {
        GameObject* target = &go;
        if (path != ".") {
            Transform* t = go.transform().Find(path);
            if (!t) ctx.fail("no child '" + path + "' to override");
            target = &t->gameObject();
        }
        if (!classes.is_object()) ctx.fail("expected {\"Class\": {fields}} for '" + path + "'");
        for (auto& [clsName, fields] : classes.items()) {
            const ClassInfo* cls = Registry::instance().find(clsName);
            Component* comp = nullptr;
            // There is no break, so if the object has two components of this class the later one
            // in its list gets the fields. buildPlanned chooses the same way, which keeps both
            // routes equal.
            for (auto& c : target->components())
                if (c->classInfo() == cls) comp = c.get();
            if (!comp)
                ctx.fail(std::string("'") + target->path() + "' has no " + clsName +
                         " to override");
            jobs_.push_back({comp, cls, &fields, &frame});
        }
    }
}

// Tries the nearest template instance first, then each outer one, then the scene. With "Rod/Tip"
// used inside a template, a child of that name under the instance wins over one in the surrounding
// file. "." stops at the first frame with a root. Returns null when nothing matches.
GameObject* SceneBuilder::resolve(const Frame& frame, std::string_view path) const {
    for (const Frame* f = &frame; f; f = f->outer) {
        if (f->root) {
            if (path == ".") return f->root;
            if (Transform* t = f->root->transform().Find(path)) return &t->gameObject();
        } else if (GameObject* go = scene_.find(path)) {
            return go;
        }
    }
    // Reached when no frame gave a match. A frame made by buildTemplate has no outer, so this is
    // its only way to objects outside the template.
    return scene_.find(path);
}

void SceneBuilder::finish() {
    // One context for every job: a job changes its object, its field and, now and
    // then, its file, and a context made afresh each time copied the file's name.
    const Frame* current = nullptr;
    // The resolver captures current by reference, so this one context follows whichever job is
    // running.
    LoadContext ctx{engine_, "", "", "",
                    [this, &current](std::string_view p) { return resolve(*current, p); }};
    for (const Job& job : jobs_) {
        if (!current || current->file != job.frame->file) ctx.file = job.frame->file;
        // Has to be set before any field is loaded, because the resolver dereferences it.
        current = job.frame;
        ctx.pathOf = &job.component->gameObject();
        // Converts the component pointer to the address that the field loaders of this class take.
        void* self = job.cls->self(job.component);
        if (job.planned) {
            for (const FieldPlan& f : *job.planned) {
                ctx.field = job.cls->name;
                ctx.field += '.';
                ctx.field += f.info->name;
                f.info->load(self, *f.value, ctx);
            }
            continue;
        }
        // nlohmann::json keeps object keys sorted, so fields load in alphabetical order and not in
        // the order written in the file.
        for (auto it = job.desc->begin(); it != job.desc->end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "enabled") continue;
            ctx.field = job.cls->name;
            ctx.field += '.';
            ctx.field += key;
            const FieldInfo* f = job.cls->field(key);
            if (!f) ctx.fail("unknown field");
            f->load(self, it.value(), ctx);
        }
    }
    jobs_.clear();
}

// On a LoadError the objects built so far stay in scene; the caller takes them down, as
// SceneManager::buildScene does.
void BuildSceneObjects(Engine& engine, Scene& scene, const json& root, const std::string& file) {
    SceneBuilder b(engine, scene);
    b.beginScene(root, file);
    while (b.buildNextRoot()) {
    }
    b.finish();
}

void BuildSceneObjects(Engine& engine, Scene& scene, const ScenePlan& plan,
                       const std::string& file) {
    SceneBuilder b(engine, scene);
    b.beginScene(plan, file);
    while (b.buildNextRoot()) {
    }
    b.finish();
}

GameObject* BuildTemplate(Engine& engine, Scene& scene, const TemplateData& data,
                          Transform* parent) {
    if (data.plan) return data.plan->build(engine, scene, parent);
    GameObject* go = BuildTemplateAsWritten(engine, scene, data, parent);
    // Done once per template, after an instance has been built without a fault. planRead is kept
    // apart from plan so that a template for which Make gives no plan is not tried again for every
    // instance.
    if (!data.planRead) {
        data.plan = TemplatePlan::Make(engine, data);
        data.planRead = true;
    }
    return go;
}

GameObject* BuildTemplateAsWritten(Engine& engine, Scene& scene, const TemplateData& data,
                                   Transform* parent) {
    SceneBuilder b(engine, scene);
    GameObject* go = nullptr;
    try {
        go = b.buildTemplate(data, parent);
        b.finish();
    } catch (...) {
        if (go) go->destroyNow();
        engine.purgeDestroyed();
        throw;
    }
    return go;
}

void WakeObjects(GameObject& root) {
    struct Clear {
        static void run(GameObject& go) {
            go.asleep_ = false;
            for (Transform* k : go.transform().children()) run(k->gameObject());
        }
    };
    // The flags of the whole tree are cleared before refreshActive, so no object in it is still
    // marked asleep when the first one becomes active.
    Clear::run(root);
    root.refreshActive();
}

}  // namespace tl
