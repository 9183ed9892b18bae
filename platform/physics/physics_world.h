// The collision world of one engine: every enabled collider, the queries against
// them and the trigger bookkeeping after each fixed step. Created on first use with
// engine.service<PhysicsWorld>(); the Physics functions are the short way in.
//
// What queries report, the same for rays and sweeps:
// - triggers are never hit;
// - a layer mask has bit (1 << layer) set for each layer to test;
// - a primitive (box, sphere, capsule) that the query starts inside, or for a
//   sweep overlaps by more than a millimetre at the start, is not reported: the
//   query sees what lies beyond it;
// - meshes and terrain are one-sided: only surfaces facing the query are hit
//   (moving along a surface is not facing it);
// - a sweep already touching a surface it moves into hits it at distance 0.
//
// Triggers: after each fixed step the world finds which colliders overlap each
// trigger and reports each pair once on entering (OnTriggerEnter) and once on
// leaving (OnTriggerExit), to every component (enabled or not) of both objects
// while they are active, each told the other collider. A pair counts only when one
// of the two objects has a Rigidbody or a CharacterController, and never within one
// object: scenery resting in a trigger stays silent. Disabling or destroying either
// collider, or deactivating its object, ends the pair with an exit at once (an
// object being deactivated or destroyed hears nothing itself).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/physics/ray.h"
#include "platform/physics/raycast_hit.h"

namespace tl {

class Collider;
class Engine;
namespace detail {
class WorldImpl;
}

inline constexpr int kAllLayers = -1;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Nearest solid hit along the ray within maxDistance; direction need not be unit.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, int layerMask = kAllLayers);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 int layerMask = kAllLayers);
    /// Sweeps a sphere of the radius from origin; hit.distance is how far its centre
    /// travels before touching, hit.point the touching point on the surface.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = kInfinity, int layerMask = kAllLayers);
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                    int layerMask = kAllLayers);

    /// Whether character controllers and triggers of these layers meet (queries use
    /// their masks instead). Every pair of layers meets until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// While one lives, queries place the colliders once, at the first of them: for
    /// a run of queries between which the caller moves no collider (a line's points
    /// looked down on one after another). Batches may nest.
    class QueryBatch {
    public:
        explicit QueryBatch(PhysicsWorld& world);
        ~QueryBatch();
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;

    private:
        detail::WorldImpl& impl_;
    };

    /// Places every collider where its object is now. Queries do this themselves
    /// for what has moved; call it only to pay the cost at a chosen moment.
    void SyncTransforms();
    size_t colliderCount() const;
    /// Wireframe of every solid collider and trigger, for a debug overlay. Costly on
    /// big meshes; meant for a key that switches it on.
    using LineSink = std::function<void(const Vec3& from, const Vec3& to, const Color& color)>;
    void DebugDraw(const LineSink& line);
    /// Fixed steps seen so far; a controller's contacts are counted per step.
    int64_t stepCount() const;

    void afterFixedStep() override;

    // For colliders and the controller.
    void add(Collider& c);
    void remove(Collider& c);
    detail::WorldImpl& impl() { return *impl_; }
    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace tl
