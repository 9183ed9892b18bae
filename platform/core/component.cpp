/*
 * Guards the lifecycle callbacks with flags, so that runAwake acts once and OnEnable and OnDisable
 * take turns. setEnabled stores the new state before running either, because runEnable checks it.
 * Coroutine calls are handed to the engine.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace tl {

const std::string& Component::name() const {
    return owner_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on) engine().noteStartable(this);
    if (!owner_->activeInHierarchy() || destroyed_) return;
    if (on)
        runEnable();
    else
        runDisable();
}

void Component::runAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    Awake();
}

void Component::runEnable() {
    if (enabledCalled_ || !enabled_ || destroyed_ || !owner_->activeInHierarchy()) return;
    // Set before the calls below: ComponentList derives its callable mark from this flag, and a
    // nested runEnable from OnEnable then returns at once.
    enabledCalled_ = true;
    if (started_) engine().noteCallable(this);
    OnEnable();
}

void Component::runDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    if (started_) engine().noteCallable(this);
    OnDisable();
}

RoutineId Component::StartCoroutine(Routine routine) {
    return engine().startRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
    engine().stopRoutine(id);
}
void Component::StopAllCoroutines() {
    engine().stopRoutines(*this, false);
}

void Routine::promise_type::unhandled_exception() {
    // Rethrows the current exception, so it reaches whoever resumed the routine.
    throw;
}

}  // namespace tl
