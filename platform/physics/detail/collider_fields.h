// The scene fields every collider shares, registered on the concrete class.
#pragma once

#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace tl::detail {

template <class T>
void ColliderFields(ClassBuilder<T>& c) {
    // Explicit types: the members belong to the base and must convert to T's.
    c.template field<bool>("isTrigger", &T::isTrigger);
    c.template field<Vec3>("center", &T::center);
}

}  // namespace tl::detail
