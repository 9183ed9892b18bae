/*
 * Answers questions about a collider's entry in the world: where a mesh triangle and its front
 * normal lie under the body's placement, and whether the entry is a trigger without a body of its
 * own.
 */
#include "platform/physics/detail/body.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace tl::detail {

Vec3 Body::worldFrontNormal(int triangle) const {
    if (!shape || !shape->isMesh()) return Vec3(0.0f);
    return rotation * shape->frontNormal(triangle);
}

bool Body::worldTriangle(int triangle, Vec3 corners[3]) const {
    if (!shape || !shape->triangle(triangle, corners)) return false;
    for (int k = 0; k < 3; ++k) corners[k] = toWorld(corners[k]);
    return true;
}

bool Body::hasBodyNow() const {
    const GameObject& go = collider->gameObject();
    // The known flag covers the first call, when the initial hasBodyFor of 0 could equal a real
    // version and pass for an answer.
    if (!hasBodyKnown || hasBodyFor != go.componentsVersion()) {
        hasBody = go.GetComponent<Rigidbody>() || go.GetComponent<CharacterController>();
        hasBodyFor = go.componentsVersion();
        hasBodyKnown = true;
    }
    return hasBody;
}

bool Body::loose() const {
    return collider->isTrigger && !hasBodyNow();
}

}  // namespace tl::detail
