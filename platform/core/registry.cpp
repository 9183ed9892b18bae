/*
 * Holds the table of reflected classes and static fields, filled by registration and then searched
 * by name or C++ type. Lookups hand out pointers into the registry's own storage, and a miss gives
 * null.
 */
#include "platform/core/registry.h"

#include "platform/core/component.h"

namespace tl {

// The pointer refers into the fields vector, so adding another field may leave it dangling.
const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

// Built on first call, so registrations running during static initialisation find it ready
// whatever order they run in.
Registry& Registry::instance() {
    static Registry r;
    return r;
}

ClassInfo& Registry::addClass(ClassInfo info) {
    auto p = std::make_unique<ClassInfo>(std::move(info));
    // The name map owns the record and the type map only points at it. Moving the unique_ptr does
    // not move the record, so the returned reference stays good for the builder to fill in.
    ClassInfo* raw = p.get();
    raw->index = classCount_++;
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(p);
    return *raw;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Matches the exact type: an unregistered subclass gives null even if its base is registered.
const ClassInfo* Registry::findForComponent(const Component& c) const {
    return find(std::type_index(typeid(c)));
}

void Registry::addStatic(StaticInfo info) {
    // The key is copied out before info is moved from; a repeated name replaces the earlier entry.
    std::string key = info.name;
    statics_[key] = std::move(info);
}

const StaticInfo* Registry::findStatic(std::string_view name) const {
    auto it = statics_.find(name);
    return it == statics_.end() ? nullptr : &it->second;
}

std::vector<const StaticInfo*> Registry::statics() const {
    std::vector<const StaticInfo*> out;
    for (auto& [n, s] : statics_) out.push_back(&s);
    return out;
}

// Comes out in name order, which need not match each class's index.
std::vector<const ClassInfo*> Registry::classes() const {
    std::vector<const ClassInfo*> out;
    for (auto& [n, c] : byName_) out.push_back(c.get());
    return out;
}

}  // namespace tl
