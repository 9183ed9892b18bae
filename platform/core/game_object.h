// A named node of a scene: a transform, a tag, a layer, an active flag and the
// components that give it behaviour.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace tl {

class Scene;
class SceneBuilder;
void WakeObjects(GameObject&);

class GameObject : public Object {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Path of names from the scene root, "Canvas/PausePanel/Resume".
    std::string path() const;

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        attach(std::move(c), typeid(T), CallbacksOf<T>());
        return raw;
    }
    Component* AddComponentByClass(const ClassInfo& cls);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyed() const { return destroyed_; }
    /// Changes whenever a component is added or destroyed, so that what is worked
    /// out from the set of components can be kept until then.
    uint32_t componentsVersion() const { return componentsVersion_; }
    // Callbacks and handle invalidation now, for the whole subtree; the memory is
    // freed at the end of the frame. Game code calls Engine::Destroy instead.
    void destroyNow();

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> c, const std::type_info& type, uint8_t callbacks);
    Component* adopt(std::unique_ptr<Component> c, const ClassInfo* cls, uint8_t callbacks);
    void onParentChanged();
    void moveToScene(Scene& to);
    void refreshActive();
    void setHierarchyActive(bool on);

    Engine* engine_;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool asleep_ = false;   // built by the loader, not yet woken
    size_t sceneSlot_ = 0;  // where its scene keeps it, for a removal without a search
    uint32_t componentsVersion_ = 0;
    friend void WakeObjects(GameObject&);
    friend class SceneBuilder;
    friend class TemplatePlan;
    friend struct ObjectKeys;
};

}  // namespace tl
