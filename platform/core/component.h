// A behaviour attached to a game object. The engine calls the virtuals at the
// moments the frame order fixes; a component never calls its own callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tl {

class Collider;
class Engine;
class GameObject;
class Transform;
struct ClassInfo;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }
    const std::string& name() const;
    const ClassInfo* classInfo() const { return class_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Runs the routine at once up to its first wait, then from the frame loop.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame loop stops calling the ones a class does not override: the base
    // versions mark themselves, and every later instance of the class, as not
    // wanting them the first time they run.
    virtual void FixedUpdate() { markUnwanted(kNoFixedUpdate); }
    virtual void Update() { markUnwanted(kNoUpdate); }
    virtual void LateUpdate() { markUnwanted(kNoLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // A character controller of this object ran into a solid collider while moving.
    virtual void OnControllerColliderHit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentList;
    enum : uint8_t { kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4 };
    void markUnwanted(uint8_t callback);
    void runAwake();
    void runEnable();
    void runDisable();

    // The flags first, beside the vtable pointer: the frame loop reads only these
    // and the call, so they share a cache line.
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t unwanted_ = 0;  // kNo* bits: callbacks the class does not override
    GameObject* owner_ = nullptr;
    // The owner's, kept here: asked for many times a frame.
    Engine* engine_ = nullptr;
    Transform* transform_ = nullptr;
    const ClassInfo* class_ = nullptr;
    uint64_t order_ = 0;  // made after every component of a lower order
};

}  // namespace tl
