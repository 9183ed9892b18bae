/*
 * Turns a driver name into a Target: a value read on the spot and a setter, left empty where the
 * name cannot be written. The name is first cut into steps; the first two together choose a
 * static, a clock value or a field of a live component, and each later step is looked up in the
 * Target before it. Any failure gives nullopt with the reason in `error`.
 */
#include "platform/driver/name_resolver.h"

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace tl {

namespace {

// One part of a name: `index` counts when isIndex is set, otherwise `field` does.
struct Step {
    bool isIndex = false;
    std::string field;
    size_t index = 0;
};

// "a.b[2].c" -> a, b, [2], c
bool Split(const std::string& name, std::vector<Step>& steps, std::string& error) {
    size_t i = 0;
    while (i < name.size()) {
        if (name[i] == '.') {
            ++i;
            continue;
        }
        if (name[i] == '[') {
            size_t close = name.find(']', i);
            if (close == std::string::npos) return error = "unclosed [ in " + name, false;
            std::string n = name.substr(i + 1, close - i - 1);
            char* end = nullptr;
            long v = std::strtol(n.c_str(), &end, 10);
            // The empty test is needed for "[]": strtol would stop at the terminator and the text
            // would pass as 0. `*end` turns away "[3x]".
            if (n.empty() || *end || v < 0) return error = "bad index in " + name, false;
            steps.push_back({true, "", static_cast<size_t>(v)});
            i = close + 1;
            continue;
        }
        size_t end = name.find_first_of(".[", i);
        if (end == std::string::npos) end = name.size();
        steps.push_back({false, name.substr(i, end - i), 0});
        i = end;
    }
    // The first two steps must both be names, so "Time" alone and "A[0].b" stop here and the
    // caller can read steps[0] and steps[1] unchecked.
    if (steps.size() < 2 || steps[0].isIndex || steps[1].isIndex)
        return error = "a name is Class.field, got " + name, false;
    return true;
}

using Target = Driver::Target;

// The value is read now, but the setter keeps a reference to `f` and the raw `self`, so both must
// outlive the Target.
Target FromField(const FieldInfo& f, void* self) {
    return {f.get(self), [&f, self](const Prop& p) { return f.set(self, p); }};
}

// Only timeScale gets a setter; the other clock values carry an empty one.
std::optional<Target> TimeName(Engine& e, const std::string& field) {
    Time& t = e.time;
    if (field == "timeScale")
        return Target{{static_cast<double>(t.timeScale)}, [&t](const Prop& p) {
                          // A bool is refused by name, so `true` can't become a scale of 1.
                          if (!p.isNumber() || std::holds_alternative<bool>(p.v)) return false;
                          t.timeScale = static_cast<float>(p.number());
                          return true;
                      }};
    if (field == "time") return Target{{t.time}, {}};
    if (field == "unscaledTime") return Target{{t.unscaledTime}, {}};
    if (field == "deltaTime") return Target{{static_cast<double>(t.deltaTime)}, {}};
    if (field == "frameCount") return Target{{static_cast<int64_t>(t.frameCount)}, {}};
    return std::nullopt;
}

// Looks a member up in a fixed order: the built-in names, the component the view came from, then
// the object's other components. A script field called "name" or "tag" is therefore hidden by the
// object's own.
std::optional<Target> ObjectMember(ObjectView o, const std::string& f, std::string& error) {
    if (!o.object) return error = "reference is null, no ." + f, std::nullopt;
    GameObject* go = o.object;
    Transform* t = &go->transform();
    Ref<GameObject> ref(go);
    // Builds setters that take only a Vec3 and test the reference again when called, because the
    // object may have changed since the name was resolved.
    auto vecSetter = [ref](auto apply) {
        return [ref, apply](const Prop& p) {
            auto* v = std::get_if<Vec3>(&p.v);
            if (!v || !ref) return false;
            apply(ref->transform(), *v);
            return true;
        };
    };
    if (f == "position")
        return Target{{t->position()},
                      vecSetter([](Transform& tr, const Vec3& v) { tr.setPosition(v); })};
    if (f == "localPosition")
        return Target{{t->localPosition()},
                      vecSetter([](Transform& tr, const Vec3& v) { tr.setLocalPosition(v); })};
    if (f == "localScale")
        return Target{{t->localScale()},
                      vecSetter([](Transform& tr, const Vec3& v) { tr.setLocalScale(v); })};
    if (f == "eulerAngles") return Target{{t->eulerAngles()}, {}};
    if (f == "active") return Target{{go->activeInHierarchy()}, {}};
    if (f == "activeSelf") return Target{{go->activeSelf()}, {}};
    if (f == "name") return Target{{go->name}, {}};
    if (f == "tag") return Target{{go->tag}, {}};
    if (o.component && o.component->classInfo()) {
        const ClassInfo* cls = o.component->classInfo();
        if (const FieldInfo* fi = cls->field(f)) return FromField(*fi, cls->self(o.component));
    }
    for (auto& c : go->components()) {
        const ClassInfo* cls = c->classInfo();
        // Skips components with no class info, those no longer alive and those with no `self`
        // function to give the pointer that fields are read from.
        if (!cls || !c->alive() || !cls->self) continue;
        if (const FieldInfo* fi = cls->field(f)) return FromField(*fi, cls->self(c.get()));
    }
    error = go->path() + " has no member ." + f;
    return std::nullopt;
}

// Takes one step on from `at`; the kind of value held there decides which steps are allowed.
std::optional<Target> Member(const Target& at, const Step& s, std::string& error) {
    const Prop& p = at.value;
    if (s.isIndex) {
        auto* l = std::get_if<ListView>(&p.v);
        if (!l) return error = "not a list", std::nullopt;
        if (s.index >= l->size)
            return error = "index " + std::to_string(s.index) + " past a list of " +
                           std::to_string(l->size),
                   std::nullopt;
        // An element has no setter of its own, but stepping on into an object or record in the
        // list can still give one.
        return Target{l->at(s.index), {}};
    }
    if (auto* r = std::get_if<RecordView>(&p.v)) {
        const FieldInfo* fi = r->cls ? r->cls->field(s.field) : nullptr;
        if (!fi) return error = "record has no field ." + s.field, std::nullopt;
        // The setter writes straight into the record through its pointer, so the parent's setter
        // isn't needed.
        return FromField(*fi, r->ptr);
    }
    if (auto* o = std::get_if<ObjectView>(&p.v)) return ObjectMember(*o, s.field, error);
    if (auto* v = std::get_if<Vec3>(&p.v)) {
        int axis = s.field == "x" ? 0 : s.field == "y" ? 1 : s.field == "z" ? 2 : -1;
        if (axis < 0) return error = "a vector has x, y and z", std::nullopt;
        Vec3 vec = *v;
        auto parentSet = at.set;
        std::function<bool(const Prop&)> set;
        if (parentSet)
            set = [vec, axis, parentSet](const Prop& np) mutable {
                if (!np.isNumber()) return false;
                vec[axis] = static_cast<float>(np.number());
                return parentSet(Prop{vec});
            };
        return Target{{static_cast<double>((*v)[axis])}, set};
    }
    error = "no member ." + s.field + " of a plain value";
    return std::nullopt;
}

}  // namespace

std::optional<Driver::Target> ResolveName(Engine& engine, const std::string& name,
                                          std::string& error) {
    std::vector<Step> steps;
    if (!Split(name, steps, error)) return std::nullopt;
    std::string cls = steps[0].field;
    int index = 0;
    // "FisherScript#2" becomes class "FisherScript" and index 1. "#0", or text that atoi reads as
    // 0, gives -1 and is refused; without a '#' the first instance is used.
    if (size_t hash = cls.find('#'); hash != std::string::npos) {
        index = std::atoi(cls.c_str() + hash + 1) - 1;
        cls = cls.substr(0, hash);
        if (index < 0) return error = "instances count from #1", std::nullopt;
    }
    std::optional<Target> at;
    // Statics are tried first under the full "Class.field" key, so one hides a clock value or
    // component field of the same name.
    if (const StaticInfo* st = Registry::instance().findStatic(cls + "." + steps[1].field)) {
        at = Target{st->get(), st->set};
    } else if (cls == "Time") {
        at = TimeName(engine, steps[1].field);
        if (!at) return error = "unknown Time." + steps[1].field, std::nullopt;
    } else {
        const ClassInfo* info = Registry::instance().find(cls);
        if (!info) return error = "unknown class \"" + cls + "\"", std::nullopt;
        // The field is checked before an instance is sought, so a misspelt field is reported as
        // such even when no component is live.
        const FieldInfo* f = info->field(steps[1].field);
        if (!f)
            return error = "class " + cls + " has no field \"" + steps[1].field + "\"",
                   std::nullopt;
        Component* c = engine.findComponent(cls, index);
        if (!c)
            return error =
                       "no live, enabled " + cls + (index ? "#" + std::to_string(index + 1) : ""),
                   std::nullopt;
        at = FromField(*f, info->self(c));
    }
    // For "FisherScript.lure.position.y" the component's field `lure` is already in `at`; this
    // loop then takes `position` and `y`.
    for (size_t i = 2; i < steps.size(); ++i) {
        at = Member(*at, steps[i], error);
        if (!at) return std::nullopt;
    }
    return at;
}

}  // namespace tl
