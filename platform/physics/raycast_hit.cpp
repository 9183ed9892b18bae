/*
 * Finds the transform through the collider, giving null when nothing was hit.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"

namespace tl {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace tl
