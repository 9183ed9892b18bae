/*
 * Registers the marker and its two flags as fields under "Rigidbody".
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/registry.h"

namespace tl {

TL_REGISTER_AS(Rigidbody, "Rigidbody") {
    c.field("isKinematic", &Rigidbody::isKinematic);
    c.field("freezeRotation", &Rigidbody::freezeRotation);
}

}  // namespace tl
