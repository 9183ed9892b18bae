/*
 * Keeps each object's effective active state in step with its own flag, its parent and its scene,
 * and runs the component callbacks that follow from a change. SetActive and onParentChanged end in
 * refreshActive, which calls setHierarchyActive only when the result differs; that refreshes the
 * children in turn, so a switch travels down the tree. Callbacks may re-enter these methods, so
 * flags are set before they run and the activation pass walks copies. Destruction goes children
 * first and leaves the component memory in place.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace tl {

GameObject::GameObject(Engine& engine, Scene& scene, std::string n)
    : name(std::move(n)), engine_(&engine), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

// Each ancestor's name is put in front: "Resume" becomes "PausePanel/Resume", then
// "Canvas/PausePanel/Resume".
std::string GameObject::path() const {
    std::string p = name;
    for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

void GameObject::attach(std::unique_ptr<Component> c, const std::type_info& type,
                        uint8_t callbacks) {
    adopt(std::move(c), Registry::instance().find(std::type_index(type)), callbacks);
}

Component* GameObject::AddComponentByClass(const ClassInfo& cls) {
    if (!cls.create) return nullptr;
    return adopt(cls.create(), &cls, cls.callbacks);
}

Component* GameObject::adopt(std::unique_ptr<Component> c, const ClassInfo* cls,
                             uint8_t callbacks) {
    Component* raw = c.get();
    raw->callbacks_ = callbacks;
    raw->owner_ = this;
    raw->engine_ = engine_;
    raw->transform_ = &transform_;
    raw->class_ = cls;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    engine_->registerComponent(raw);
    // On an inactive object both callbacks wait until setHierarchyActive(true) runs them.
    if (activeInHierarchy_) {
        raw->runAwake();
        raw->runEnable();
    }
    return raw;
}

void GameObject::moveToScene(Scene& to) {
    bool wasRoot =
        transform_.parent() == nullptr || &transform_.parent()->gameObject().scene() != scene_;
    // The local holds ownership between the two scenes, so the object survives while neither has
    // it.
    auto self = scene_->release(this);
    scene_ = &to;
    scene_->adopt(std::move(self));
    if (wasRoot && !transform_.parent()) scene_->addRoot(this);
    for (Transform* k : transform_.children()) k->gameObject().moveToScene(to);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::onParentChanged() {
    Transform* p = transform_.parent();
    if (p) {
        GameObject& parentObject = p->gameObject();
        // Children live in their root's scene.
        if (parentObject.scene_ != scene_) moveToScene(*parentObject.scene_);
        scene_->removeRoot(this);
    } else {
        scene_->addRoot(this);
    }
    refreshActive();
}

// An object with activeSelf_ set under an inactive parent gives false here; the parent's own
// switch calls this again for it.
void GameObject::refreshActive() {
    bool parentActive;
    if (Transform* p = transform_.parent())
        parentActive = p->gameObject().activeInHierarchy_;
    else
        parentActive = scene_->live();
    bool now = activeSelf_ && parentActive && !asleep_ && !destroyed_;
    if (now != activeInHierarchy_) setHierarchyActive(now);
}

void GameObject::setHierarchyActive(bool on) {
    activeInHierarchy_ = on;
    if (on)
        for (auto& c : components_) engine_->noteStartable(c.get());
    // Callbacks may switch other objects; iterate over copies and re-check.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // A callback that switched this object back has already run a nested pass for the new
        // state, so the outer pass stops instead of working against it.
        if (activeInHierarchy_ != on) return;
        if (on) {
            c->runAwake();
            c->runEnable();
        } else {
            c->runDisable();
            engine_->stopRoutines(*c, false);
        }
    }
    std::vector<Transform*> kids = transform_.children();
    for (Transform* k : kids) {
        if (activeInHierarchy_ != on) return;
        k->gameObject().refreshActive();
    }
}

void GameObject::destroyNow() {
    if (destroyed_) return;
    // Copied because each child erases itself from this object's children_ as it is destroyed.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* k : kids) k->gameObject().destroyNow();
    // Saved before the flag is cleared, as it decides whether components still get runDisable.
    bool wasActive = activeInHierarchy_;
    // Set before the callbacks, so a destroyNow or SetActive on this object from one of them
    // returns at once.
    destroyed_ = true;
    ++componentsVersion_;
    engine_->notePurgeDue();
    scene_->noteDestroyed(this);
    activeInHierarchy_ = false;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (wasActive) c->runDisable();
        c->destroyed_ = true;
        engine_->noteDestroyed(c.get());
        if (c->awoken_) c->OnDestroy();
        engine_->stopRoutines(*c, true);
        c->invalidate();
    }
    if (Transform* p = transform_.parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
    } else {
        scene_->removeRoot(this);
    }
    transform_.destroyHandle();
    invalidate();
}

}  // namespace tl
