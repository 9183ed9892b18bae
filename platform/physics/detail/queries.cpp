// Rays, sweeps and penetration tests, each filtered the same way (filter.h).
#include <algorithm>
#include <cmath>

#include "platform/physics/detail/filter.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/detail/world_impl.h"

namespace tl::detail {
namespace {

// A sweep reports a start overlap as a hit at fraction 0 (within Bullet's tolerance).
constexpr float kStartFraction = 1e-6f;
// Overlap deeper than this at the start of a sphere sweep is "starting inside".
constexpr float kOverlapTolerance = 1e-3f;
// Contacts shallower than this, bare touching included, are not penetrations: a distance of
// -0.00005 is dropped, while -0.0002 is reported with depth 0.0002.
constexpr float kPenetrationTolerance = 1e-4f;

// Bullet's ray results for meshes (the triangle walk); primitives never get here.
struct MeshRayCallback : btCollisionWorld::RayResultCallback {
    // dir is the ray's world direction, kept because the back-face test needs it and Bullet's
    // per-hit result does not carry it.
    explicit MeshRayCallback(const Vec3& dir) : dir(dir) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Body* b = BodyOf(r.m_collisionObject);
        // The returned value becomes Bullet's new limit for the rest of the walk, so a rejected
        // hit has to hand back the old fraction. With equal fractions the hit found first stays.
        if (!b || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Tested before the limit is lowered: a back face that shortened the ray would hide a
        // front face lying behind it.
        if (BackFacing(*b, r.m_localShapeInfo, dir)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        body = b;
        normal = WorldNormal(*b, r.m_hitNormalLocal, normalInWorld);
        return r.m_hitFraction;
    }
    Vec3 dir;
    Body* body = nullptr;
    Vec3 normal{0.0f};
};

// Walks the broadphase along the ray: primitives are solved exactly here (Bullet's
// GJK ray is centimetres off near box edges), and heightfields by their grid;
// other meshes go to Bullet's triangle walk.
struct RayVisitor : btBroadphaseRayCallback {
    RayVisitor(const Filter& f, const Vec3& origin, const Vec3& dir, float length)
        : filter(f), origin(origin), dir(dir), length(length), mesh(dir) {
        const btVector3 d = ToBt(dir);
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero. The signs then tell the broadphase's box test which side of a box the ray
            // enters first on each axis.
            m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
        from.setIdentity();
        from.setOrigin(ToBt(origin));
        to.setIdentity();
        to.setOrigin(ToBt(origin + dir * length));
    }
    // Bodies may arrive in an order other than by distance, so best holds the nearest hit so far
    // and each new body has to beat it. Returning true after a hit keeps the walk going, as a
    // nearer body may still come.
    bool process(const btBroadphaseProxy* proxy) override {
        Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!Accepts(filter, b)) return true;
        if (b->shape->isMesh()) {
            float t;
            int triangle;
            // Only the rotation is undone, which keeps the direction's length, so a t found in
            // shape space is a world distance and can be compared with best directly.
            const Vec3 localDir = glm::inverse(b->rotation) * dir;
            switch (b->shape->raycastMesh(b->toLocal(origin), localDir, best, t, triangle)) {
                case Shape::MeshRay::Hit:
                    best = t;
                    body = b;
                    normal = b->worldFrontNormal(triangle);
                    return true;
                case Shape::MeshRay::Miss:
                    return true;
                case Shape::MeshRay::Unanswered:
                    break;
            }
            // Bullet measures along the whole from-to segment, so the best distance is turned into
            // a fraction of length and back. With length 20 and best 5 the walk starts at 0.25,
            // and a hit at fraction 0.1 becomes distance 2. clip() guarantees that length is above
            // 0.
            mesh.m_closestHitFraction = best / length;
            btCollisionWorld::rayTestSingle(from, to, &b->object, b->object.getCollisionShape(),
                                            b->object.getWorldTransform(), mesh);
            // The callback is reused for one mesh after another and keeps the body of its last
            // hit, so a match with b is what shows that this mesh was struck.
            if (mesh.body == b && mesh.m_closestHitFraction * length < best) {
                best = mesh.m_closestHitFraction * length;
                body = b;
                normal = mesh.normal;
            }
            return true;
        }
        float t;
        Vec3 n;
        const Vec3 localDir = glm::inverse(b->rotation) * dir;
        // A tie goes to the primitive visited last, and since best starts at length, a hit at
        // exactly the ray's end still counts.
        if (b->shape->raycast(b->toLocal(origin), localDir, t, n) && t <= best) {
            best = t;
            body = b;
            normal = glm::normalize(b->rotation * n);
        }
        return true;
    }
    Filter filter;
    Vec3 origin, dir;
    float length;
    // Initialised from the member length, so length must stay declared above it.
    float best = length;
    btTransform from, to;
    MeshRayCallback mesh;
    Body* body = nullptr;
    Vec3 normal{0.0f};
};

// Keeps the nearest acceptable hit of a convex cast. It serves both a sweep through the whole
// world and SphereVisitor's casts against single bodies; a sphereRadius of 0 turns the
// starting-inside test off.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const Filter& f, const Vec3& origin, const Vec3& dir, float sphereRadius)
        : filter(f), origin(origin), dir(dir), sphereRadius(sphereRadius) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Body* b = BodyOf(r.m_hitCollisionObject);
        if (!b || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (BackFacing(*b, r.m_localShapeInfo, dir)) return m_closestHitFraction;
        // A cast that starts in overlap reports fraction 0, whether the sphere merely rests on the
        // body or is sunk into it. Deep overlap is skipped without lowering the limit, so the
        // sphere can leave that body and still hit another further on.
        if (sphereRadius > 0 && r.m_hitFraction <= kStartFraction && startsInside(*b, r))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        body = b;
        normal = WorldNormal(*b, r.m_hitNormalLocal, normalInWorld);
        point = ToGlm(r.m_hitPointLocal);
        return r.m_hitFraction;
    }
    // Compares the centre's distance with the radius less the tolerance. For radius 0.5 the border
    // is 0.499: a centre 0.4985 from the surface starts inside, one at 0.4995 only touches.
    bool startsInside(const Body& b, const btCollisionWorld::LocalConvexResult& r) const {
        float distance;
        if (b.shape->isMesh()) {
            // A mesh has no signed distance, so the struck triangle is measured instead. When it
            // cannot be looked up the answer is false, which keeps the hit.
            Vec3 c[3];
            if (!r.m_localShapeInfo || !b.worldTriangle(r.m_localShapeInfo->m_triangleIndex, c))
                return false;
            distance = glm::length(origin - ClosestOnTriangle(origin, c[0], c[1], c[2]));
        } else {
            // The distance is negative within a primitive, so a centre already below the surface
            // also counts as inside.
            distance = b.shape->signedDistance(b.toLocal(origin));
        }
        return distance < sphereRadius - kOverlapTolerance;
    }
    Filter filter;
    Vec3 origin, dir;
    float sphereRadius;
    Body* body = nullptr;
    Vec3 normal{0.0f}, point{0.0f};
};

// Appends one entry for each accepted contact point, so a body touched at several points can
// appear several times in out.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const Filter& f, const btCollisionObject& probe,
                        std::vector<Penetration>& out)
        : filter(f), probe(probe), out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        const float dist = cp.getDistance();
        if (dist > -kPenetrationTolerance) return 0;
        // Bullet may pass the pair in either order. The probe's address settles which side is the
        // other body, and with it the sign of the normal and which triangle index to read.
        const bool probeFirst = w0->getCollisionObject() == &probe;
        Body* other = BodyOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!other) return 0;
        // m_normalWorldOnB points from the second object to the first.
        const Vec3 n = ToGlm(cp.m_normalWorldOnB);
        // push leads from the other body towards the probe, the way the probe has to move to get
        // free.
        const Vec3 push = probeFirst ? n : -n;
        if (other->shape->isMesh()) {
            // Contacts that would push the probe out through the back of a triangle are dropped. A
            // zero normal from a degenerate triangle gives a dot product of 0 and is dropped as
            // well.
            const Vec3 front = other->worldFrontNormal(probeFirst ? i1 : i0);
            if (glm::dot(front, push) <= 0.0f) return 0;
        }
        out.push_back({other, push, -dist});
        return 0;
    }
    Filter filter;
    const btCollisionObject& probe;
    std::vector<Penetration>& out;
};

// The triangles of one mesh near a sphere sweep, solved exactly in shape space.
struct TriangleSweep : btTriangleCallback {
    // from and dir are in the body's shape space. best starts as the caller's nearest distance so
    // far, so this mesh is searched only up to there.
    TriangleSweep(const Body& b, const Vec3& from, const Vec3& dir, float radius, float best)
        : body(b), from(from), dir(dir), radius(radius), best(best) {}
    void processTriangle(btVector3* tri, int, int index) override {
        const Vec3 front = body.shape->frontNormal(index);
        const Vec3 a = ToGlm(tri[0]), b = ToGlm(tri[1]), c = ToGlm(tri[2]);
        // Starting inside the surface's skin is starting inside: not reported.
        if (glm::length(from - ClosestOnTriangle(from, a, b, c)) < radius - kOverlapTolerance)
            return;
        float t;
        Vec3 point, normal;
        if (!SweepSphereTriangle(from, dir, radius, best, a, b, c, front, t, point, normal)) return;
        // The first hit may equal the starting best, which lets a touch at the very end of the
        // sweep count; after that a triangle has to be strictly nearer.
        if (found && t >= best) return;
        best = t;
        hitPoint = point;
        hitNormal = normal;
        found = true;
    }
    const Body& body;
    Vec3 from, dir;
    float radius, best;
    bool found = false;
    Vec3 hitPoint{0.0f}, hitNormal{0.0f};
};

// Walks the broadphase along a sphere sweep: meshes by TriangleSweep, primitives
// by Bullet's convex cast through SweepCallback.
struct SphereVisitor : btBroadphaseRayCallback {
    SphereVisitor(const Filter& f, const btSphereShape& sphere, const Vec3& origin, const Vec3& dir,
                  float length)
        : filter(f),
          sphere(sphere),
          origin(origin),
          dir(dir),
          length(length),
          primitives(f, origin, dir, sphere.getRadius()) {
        const btVector3 d = ToBt(dir);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
        from = btTransform(btQuaternion::getIdentity(), ToBt(origin));
        to = btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    }
    bool process(const btBroadphaseProxy* proxy) override {
        Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!Accepts(filter, b)) return true;
        if (b->shape->isMesh()) {
            const Vec3 localFrom = b->toLocal(origin);
            const Vec3 localDir = glm::inverse(b->rotation) * dir;
            // A new sweep for each mesh, as its start and direction belong to that body's space.
            // The triangle search reaches only as far as best, so each hit found makes the later
            // meshes cheaper.
            TriangleSweep tris(*b, localFrom, localDir, sphere.getRadius(), best);
            b->shape->trianglesAlong(localFrom, localFrom + localDir * best, sphere.getRadius(),
                                     tris);
            // While nothing has been hit, a contact at exactly the full length is accepted; once a
            // body is held, only a nearer one replaces it.
            if (tris.found && (!body || tris.best < best)) {
                best = tris.best;
                body = b;
                point = b->toWorld(tris.hitPoint);
                normal = glm::normalize(b->rotation * tris.hitNormal);
            }
            return true;
        }
        primitives.m_closestHitFraction = best / length;
        btCollisionWorld::objectQuerySingle(&sphere, from, to, &b->object,
                                            b->object.getCollisionShape(),
                                            b->object.getWorldTransform(), primitives, 0);
        // As with rays, the shared callback may still name an earlier body, so the body is
        // compared before the fraction is used.
        if (primitives.body == b && primitives.m_closestHitFraction * length < best) {
            best = primitives.m_closestHitFraction * length;
            body = b;
            normal = primitives.normal;
            // The contact lies one radius back from the sphere's centre. A sphere of radius 0.5
            // dropped from height 3 onto ground at 0 has best 2.5, its centre at 0.5 and the point
            // at 0.
            point = origin + dir * best - normal * sphere.getRadius();
        }
        return true;
    }
    Filter filter;
    // Refers to the sphere held by the caller, so the visitor must not outlive it.
    const btSphereShape& sphere;
    Vec3 origin, dir;
    float length;
    float best = length;
    btTransform from, to;
    SweepCallback primitives;
    Body* body = nullptr;
    Vec3 point{0.0f}, normal{0.0f};
};

// A shape in a key: its address, kind and box.
template <int N>
void AddShape(QueryKey<N>& k, const btCollisionShape& shape) {
    // An address alone could match a different shape later built in the same place, so kind and
    // box are added to tell them apart. This uses ten words of the key: two for the address, two
    // for the kind and six for the box.
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    k.add(&shape).add(static_cast<uint64_t>(shape.getShapeType()));
    k.add(ToGlm(lo)).add(ToGlm(hi));
}

}  // namespace

// Returns the nearest contact of a moving sphere. hit is written only on success, so after false
// it holds what the caller left there.
bool WorldImpl::sweepSphere(const Vec3& origin, float radius, const Vec3& dir, float maxDistance,
                            const Filter& f, Hit& hit) {
    float end;
    if (!clip(origin, dir, maxDistance, radius, end)) return false;
    const btSphereShape sphere(radius);
    SphereVisitor visitor(f, sphere, origin, dir, end);
    visitSolids(visitor, origin, origin + dir * end, radius);
    if (!visitor.body) return false;
    hit.body = visitor.body;
    hit.distance = visitor.best;
    hit.point = visitor.point;
    hit.normal = visitor.normal;
    return true;
}

// Cuts a query to the stretch that can meet the world's box, and gives false when there is none.
// With maxDistance 1000 and the box left behind at 40, end becomes 40.
bool WorldImpl::clip(const Vec3& origin, const Vec3& dir, float maxDistance, float inflate,
                     float& end) const {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (inWorld_ == 0 || !(maxDistance > 0)) return false;
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    // The box is grown by the moving shape's reach, since its centre may pass outside while its
    // edge still touches. The extra centimetre gives a flat world some thickness.
    const Vec3 pad(inflate + 0.01f);
    float t0, t1;
    if (!ClipToBox(origin, dir, ToGlm(lo) - pad, ToGlm(hi) + pad, t0, t1)) return false;
    if (t0 > maxDistance) return false;
    // Long rays lose precision in Bullet's fractions; the world's box bounds them.
    end = std::min(maxDistance, t1);
    // Callers divide by this length to form fractions, so zero must not get through.
    return end > 0;
}

bool WorldImpl::raycast(const Vec3& origin, const Vec3& dir, float maxDistance, const Filter& f,
                        Hit& hit) {
    float end;
    if (!clip(origin, dir, maxDistance, 0, end)) return false;
    RayVisitor visitor(f, origin, dir, end);
    visitSolids(visitor, origin, origin + dir * end, 0);
    if (!visitor.body) return false;
    hit.body = visitor.body;
    hit.distance = visitor.best;
    hit.point = origin + dir * hit.distance;
    hit.normal = visitor.normal;
    return true;
}

bool WorldImpl::sweep(const btConvexShape& shape, const Vec3& origin, const Vec3& dir,
                      float maxDistance, const Filter& f, float sphereRadius, Hit& hit) {
    btVector3 center;
    btScalar reach;
    shape.getBoundingSphere(center, reach);
    float end;
    // The reach is measured from the shape's origin, not its bounding centre: a sphere of radius
    // 0.5 centred 1 away from the origin reaches 1.5.
    if (!clip(origin, dir, maxDistance, reach + center.length(), end)) return false;
    // Each input that can change the answer belongs in this key. A new one also needs a larger
    // word count, which the assert in add() checks.
    QueryKey<26> key;
    key.add(solidsGeneration_);
    AddShape(key, shape);
    key.add(origin)
        .add(dir)
        .add(maxDistance)
        .add(end)
        .add(sphereRadius)
        .add(uint64_t{f.layerMask})
        .add(f.ignore);
    if (const SweepAnswer* a = sweepAnswers_.find(key)) {
        if (a->hit) hit = a->h;
        return a->hit;
    }
    const bool found = sweepUncached(shape, origin, dir, end, f, sphereRadius, hit);
    // Misses are stored too, with an empty Hit, so a repeated query over nothing is also answered
    // without a sweep.
    sweepAnswers_.store(key, {found, found ? hit : Hit{}});
    return found;
}

bool WorldImpl::sweepUncached(const btConvexShape& shape, const Vec3& origin, const Vec3& dir,
                              float end, const Filter& f, float sphereRadius, Hit& hit) {
    // Both ends have identity rotation: the shape is swept along world axes without turning, which
    // is why the key holds no rotation.
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * end));
    SweepCallback cb(f, origin, dir, sphereRadius);
    world_.convexSweepTest(&shape, from, to, cb, 0);
    if (!cb.body) return false;
    hit.body = cb.body;
    // The fraction is of the clipped length, not of maxDistance: 0.25 of an end of 40 is 10.
    hit.distance = cb.m_closestHitFraction * end;
    hit.normal = cb.normal;
    // A sphere touches where its centre is, one radius back along the normal.
    hit.point =
        sphereRadius > 0 ? origin + dir * hit.distance - hit.normal * sphereRadius : cb.point;
    return true;
}

// Adds to out without clearing it, both from the cache and from a new test.
void WorldImpl::penetrations(btCollisionShape& shape, const Vec3& origin, const Filter& f,
                             std::vector<Penetration>& out) {
    QueryKey<20> key;
    key.add(solidsGeneration_);
    AddShape(key, shape);
    key.add(origin).add(uint64_t{f.layerMask}).add(f.ignore);
    if (const std::vector<Penetration>* a = penetrationAnswers_.find(key)) {
        out.insert(out.end(), a->begin(), a->end());
        return;
    }
    // out may already hold the caller's entries, and only those added here belong to this key.
    // With three present and two found, entries 3 and 4 are stored.
    const size_t before = out.size();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
    PenetrationCallback cb(f, probe, out);
    world_.contactTest(&probe, cb);
    penetrationAnswers_.store(key, std::vector<Penetration>(out.begin() + before, out.end()));
}

}  // namespace tl::detail
