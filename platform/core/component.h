// A behaviour attached to a game object. The engine calls the virtuals at the
// moments the frame order fixes; a component never calls its own callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tl {

class Collider;
class Engine;
class GameObject;
class Transform;
struct ClassInfo;

// The frame loop's per-frame callbacks, as bits.
enum FrameCallback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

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
    // The frame loop calls these only on components whose class overrides them
    // (CallbacksOf): most components (colliders, renderers, interface parts) have none.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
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
    uint8_t callbacks_ = 0;  // FrameCallback bits: the ones its class overrides
    GameObject* owner_ = nullptr;
    // The owner's, kept here: asked for many times a frame.
    Engine* engine_ = nullptr;
    Transform* transform_ = nullptr;
    const ClassInfo* class_ = nullptr;
    uint64_t order_ = 0;  // made after every component of a lower order
};

// The frame callbacks class T overrides, known when it is compiled: naming a member
// function through T gives a pointer to T's (or a nearer base's) member when some
// class below Component declares it, and to Component's otherwise.
template <class T>
constexpr uint8_t CallbacksOf() {
    uint8_t bits = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kLateUpdate;
    return bits;
}

}  // namespace tl
