// What game code includes for collisions: the colliders, the controller, the body
// marker, and short query functions that reach the engine's collision world.
//
//     RaycastHit hit;
//     if (Physics::Raycast(engine(), lure->position(), Vec3(0, -1, 0), hit, 99, 1 << 0)) ...
//
// The rules of what queries report are at the top of physics_world.h.
#pragma once

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain_collider.h"

namespace tl {

class Engine;

namespace Physics {

inline constexpr int AllLayers = kAllLayers;
inline constexpr int DefaultRaycastLayers = kAllLayers;

bool Raycast(Engine& engine, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
             float maxDistance = kInfinity, int layerMask = AllLayers);
bool Raycast(Engine& engine, const Vec3& origin, const Vec3& direction,
             float maxDistance = kInfinity, int layerMask = AllLayers);
bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = AllLayers);
bool SphereCast(Engine& engine, const Vec3& origin, float radius, const Vec3& direction,
                RaycastHit& hit, float maxDistance = kInfinity, int layerMask = AllLayers);
bool SphereCast(Engine& engine, const Ray& ray, float radius, RaycastHit& hit,
                float maxDistance = kInfinity, int layerMask = AllLayers);
void IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore = true);
void SyncTransforms(Engine& engine);

}  // namespace Physics
}  // namespace tl
