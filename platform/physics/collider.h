// Base of the shapes an object collides with. A collider takes part in the
// object's collision world while it is enabled and its object active, on the
// object's layer (0 to 31), placed where the object is (scale included) whenever
// anyone asks the world. A trigger is never hit by queries or controllers; it only
// reports who enters and leaves it.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

namespace tl {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct Body;
struct ShapeDesc;
class WorldImpl;
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.0f};  ///< offset in the object's local space

    int layer() const;
    /// World-space box around the shape where its object is now; empty while the
    /// collider is out of the world or has no shape (a mesh collider without a mesh).
    Bounds bounds() const;
    /// The rigid body on this object, if any.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider is in its world: enabled, with its object active.
    bool registered() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The shape this collider wants, unscaled; the world applies the object's scale.
    virtual void describeShape(detail::ShapeDesc& out) const = 0;
    /// Whether describeShape would give this description now. Asked of every solid
    /// before each query, so the common shapes answer from their fields.
    virtual bool describes(const detail::ShapeDesc& built) const;

private:
    friend class detail::WorldImpl;
    PhysicsWorld* world_ = nullptr;
    detail::Body* body_ = nullptr;
};

}  // namespace tl
