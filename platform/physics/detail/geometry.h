// Small exact geometry the queries use to judge what Bullet reports: distances to
// primitives and triangles, and the sweep clip against the world's bounds.
#pragma once

#include "platform/core/math.h"

namespace tl::detail {

/// Signed distance from p to a box of half extents h centred on the origin.
float BoxDistance(const Vec3& p, const Vec3& h);
/// Signed distance from p to a capsule whose segment runs along `axis` from
/// -halfSegment to +halfSegment.
float CapsuleDistance(const Vec3& p, int axis, float halfSegment, float radius);
/// The point of triangle abc nearest to p.
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);

// Exact ray tests in the shape's own frame, dir of unit length. A ray that starts
// inside (or on the surface going out) reports nothing. t is the distance along
// dir, n the outward unit normal there.
bool RayBox(const Vec3& o, const Vec3& dir, const Vec3& half, float& t, Vec3& n);
bool RaySphere(const Vec3& o, const Vec3& dir, float radius, float& t, Vec3& n);
bool RayCapsule(const Vec3& o, const Vec3& dir, int axis, float halfSegment, float radius, float& t,
                Vec3& n);

/// A sphere of the radius moving from c along unit dir, against triangle abc seen
/// from its front (normal `front`): the first t in [0, maxT] where it touches, the
/// touching point and the normal there (from the triangle towards the sphere).
/// A sphere that already overlaps the triangle reports t = 0.
bool SweepSphereTriangle(const Vec3& c, const Vec3& dir, float radius, float maxT, const Vec3& a,
                         const Vec3& b, const Vec3& cc, const Vec3& front, float& t, Vec3& point,
                         Vec3& normal);

/// Parameter range [t0, t1] of origin + t dir inside the box lo..hi; false if the
/// line misses it or it lies wholly behind (t1 < 0).
bool ClipToBox(const Vec3& origin, const Vec3& dir, const Vec3& lo, const Vec3& hi, float& t0,
               float& t1);

}  // namespace tl::detail
