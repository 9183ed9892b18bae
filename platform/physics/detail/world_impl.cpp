#include "platform/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/convert.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/rigidbody.h"

namespace tl::detail {
namespace {

// A sweep reports a start overlap as a hit at fraction 0 (within Bullet's tolerance).
constexpr float kStartFraction = 1e-6f;
// Overlap deeper than this at the start of a sphere sweep is "starting inside".
constexpr float kOverlapTolerance = 1e-3f;
constexpr float kPenetrationTolerance = 1e-4f;

Body* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

int LayerOf(const Collider& c) { return std::clamp(c.layer(), 0, 31); }

bool Accepts(const Filter& f, const Body* b) {
    if (!b || !b->inWorld || b->collider->isTrigger || b->collider == f.ignore) return false;
    return (f.layerMask >> LayerOf(*b->collider)) & 1u;
}

bool Accepts(const Filter& f, const btBroadphaseProxy* proxy) {
    return Accepts(f, BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
}

Vec3 WorldNormal(const Body& b, const btVector3& n, bool inWorld) {
    Vec3 v = inWorld ? ToGlm(n) : b.rotation * ToGlm(n);
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : Vec3(0, 1, 0);
}

// A mesh triangle seen from behind is not there.
bool BackFacing(const Body& b, const btCollisionWorld::LocalShapeInfo* info, const Vec3& dir) {
    if (!b.shape->isMesh() || !info) return false;
    const Vec3 front = b.worldFrontNormal(info->m_triangleIndex);
    return glm::dot(front, dir) >= 0.0f;
}

// Bullet's ray results for meshes (the triangle walk); primitives never get here.
struct MeshRayCallback : btCollisionWorld::RayResultCallback {
    explicit MeshRayCallback(const Vec3& dir) : dir(dir) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Body* b = BodyOf(r.m_collisionObject);
        if (!b || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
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
// GJK ray is centimetres off near box edges), meshes go to Bullet's triangle walk.
struct RayVisitor : btBroadphaseRayCallback {
    RayVisitor(const Filter& f, const Vec3& origin, const Vec3& dir, float length)
        : filter(f), origin(origin), dir(dir), length(length), mesh(dir) {
        const btVector3 d = ToBt(dir);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
        from.setIdentity();
        from.setOrigin(ToBt(origin));
        to.setIdentity();
        to.setOrigin(ToBt(origin + dir * length));
    }
    bool process(const btBroadphaseProxy* proxy) override {
        Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!Accepts(filter, b)) return true;
        if (b->shape->isMesh()) {
            mesh.m_closestHitFraction = best / length;
            btCollisionWorld::rayTestSingle(from, to, &b->object, b->object.getCollisionShape(),
                                            b->object.getWorldTransform(), mesh);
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
    float best = length;
    btTransform from, to;
    MeshRayCallback mesh;
    Body* body = nullptr;
    Vec3 normal{0.0f};
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const Filter& f, const Vec3& origin, const Vec3& dir, float sphereRadius)
        : filter(f), origin(origin), dir(dir), sphereRadius(sphereRadius) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Body* b = BodyOf(r.m_hitCollisionObject);
        if (!b || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (BackFacing(*b, r.m_localShapeInfo, dir)) return m_closestHitFraction;
        if (sphereRadius > 0 && r.m_hitFraction <= kStartFraction && startsInside(*b, r))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        body = b;
        normal = WorldNormal(*b, r.m_hitNormalLocal, normalInWorld);
        point = ToGlm(r.m_hitPointLocal);
        return r.m_hitFraction;
    }
    bool startsInside(const Body& b, const btCollisionWorld::LocalConvexResult& r) const {
        float distance;
        if (b.shape->isMesh()) {
            Vec3 c[3];
            if (!r.m_localShapeInfo || !b.worldTriangle(r.m_localShapeInfo->m_triangleIndex, c))
                return false;
            distance = glm::length(origin - ClosestOnTriangle(origin, c[0], c[1], c[2]));
        } else {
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

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const Filter& f, const btCollisionObject& probe,
                        std::vector<Penetration>& out)
        : filter(f), probe(probe), out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(filter, proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        const float dist = cp.getDistance();
        if (dist > -kPenetrationTolerance) return 0;
        const bool probeFirst = w0->getCollisionObject() == &probe;
        Body* other = BodyOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!other) return 0;
        // m_normalWorldOnB points from the second object to the first.
        const Vec3 n = ToGlm(cp.m_normalWorldOnB);
        const Vec3 push = probeFirst ? n : -n;
        if (other->shape->isMesh()) {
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

bool HasBody(const GameObject& go) {
    return go.GetComponent<Rigidbody>() || go.GetComponent<CharacterController>();
}

struct TriggerCallback : btCollisionWorld::ContactResultCallback {
    TriggerCallback(const Body& trigger, uint32_t mask)
        : trigger(trigger), mask(mask), triggerHasBody(HasBody(trigger.collider->gameObject())) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* o = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!o || o == &trigger || !o->inWorld) return false;
        if (!((mask >> LayerOf(*o->collider)) & 1u)) return false;
        GameObject& go = o->collider->gameObject();
        if (&go == &trigger.collider->gameObject()) return false;
        return triggerHasBody || HasBody(go);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const Body* a = BodyOf(w0->getCollisionObject());
        const Body* b = BodyOf(w1->getCollisionObject());
        const Body* other = a == &trigger ? b : a;
        if (other && (found.empty() || found.back() != other)) found.push_back(other);
        return 0;
    }
    const Body& trigger;
    uint32_t mask;
    bool triggerHasBody;
    std::vector<const Body*> found;
};

}  // namespace

WorldImpl::WorldImpl()
    : dispatcher_(&config_),
      broadphase_(&pairCache_),
      world_(&dispatcher_, &broadphase_, &config_) {
    collides_.fill(~0u);
}

WorldImpl::~WorldImpl() {
    for (auto& b : bodies_) {
        if (b->inWorld) world_.removeCollisionObject(&b->object);
        b->collider->body_ = nullptr;
        b->collider->world_ = nullptr;
    }
}

void WorldImpl::add(Collider& c) {
    if (c.body_) return;
    auto b = std::make_unique<Body>();
    b->collider = &c;
    b->id = nextId_++;
    b->object.setUserPointer(b.get());
    c.body_ = b.get();
    bodies_.push_back(std::move(b));
}

Body* WorldImpl::bodyOf(const Collider& c) { return c.body_; }

void WorldImpl::remove(Collider& c) {
    Body* b = c.body_;
    if (!b) return;
    const uint64_t id = b->id;
    if (b->inWorld) {
        world_.removeCollisionObject(&b->object);
        --inWorld_;
    }
    c.body_ = nullptr;
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(),
                               [b](const std::unique_ptr<Body>& p) { return p.get() == b; }));
    // Pairs end now, with an exit, rather than at the next step with a dangling side.
    std::vector<Pair> ended;
    auto keep = std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
        if (p.lo != id && p.hi != id) return false;
        ended.push_back(p);
        return true;
    });
    pairs_.erase(keep, pairs_.end());
    for (const Pair& p : ended) report(p, false);
}

void WorldImpl::syncAll() {
    for (auto& b : bodies_) sync(*b);
}

void WorldImpl::sync(Body& b) {
    Collider& c = *b.collider;
    const bool moved = !b.built || b.chainChanged();
    Vec3 scale = b.scale;
    if (moved) {
        b.snapshotChain();
        scale = c.transform().lossyScale();
    }
    ShapeDesc desc;
    c.describeShape(desc);
    if (!b.built || scale != b.scale || !(desc == b.desc)) {
        if (b.inWorld) {
            world_.removeCollisionObject(&b.object);
            b.inWorld = false;
            --inWorld_;
        }
        b.shape = BuildShape(desc, scale);
        b.desc = std::move(desc);
        b.scale = scale;
        b.built = true;
        if (b.shape) {
            b.object.setCollisionShape(&b.shape->bullet());
            place(b);
            world_.addCollisionObject(&b.object);
            b.inWorld = true;
            ++inWorld_;
        }
        return;
    }
    if (moved && b.inWorld) {
        place(b);
        world_.updateSingleAabb(&b.object);
    }
}

void WorldImpl::place(Body& b) {
    const Transform& t = b.collider->transform();
    b.origin = t.TransformPoint(b.collider->center);
    b.rotation = b.desc.upright ? Quat(1, 0, 0, 0) : glm::normalize(t.rotation());
    b.object.setWorldTransform(btTransform(ToBt(b.rotation), ToBt(b.origin)));
}

Bounds WorldImpl::bounds(const Body& b) const {
    Bounds out;
    if (!b.inWorld) return out;
    btVector3 lo, hi;
    b.shape->bullet().getAabb(b.object.getWorldTransform(), lo, hi);
    out.include(ToGlm(lo));
    out.include(ToGlm(hi));
    return out;
}

bool WorldImpl::clip(const Vec3& origin, const Vec3& dir, float maxDistance, float inflate,
                     float& end) const {
    if (inWorld_ == 0 || !(maxDistance > 0)) return false;
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    const Vec3 pad(inflate + 0.01f);
    float t0, t1;
    if (!ClipToBox(origin, dir, ToGlm(lo) - pad, ToGlm(hi) + pad, t0, t1)) return false;
    if (t0 > maxDistance) return false;
    // Long rays lose precision in Bullet's fractions; the world's box bounds them.
    end = std::min(maxDistance, t1);
    return end > 0;
}

bool WorldImpl::raycast(const Vec3& origin, const Vec3& dir, float maxDistance, const Filter& f,
                        Hit& hit) {
    float end;
    if (!clip(origin, dir, maxDistance, 0, end)) return false;
    RayVisitor visitor(f, origin, dir, end);
    broadphase_.rayTest(ToBt(origin), ToBt(origin + dir * end), visitor);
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
    if (!clip(origin, dir, maxDistance, reach + center.length(), end)) return false;
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * end));
    SweepCallback cb(f, origin, dir, sphereRadius);
    world_.convexSweepTest(&shape, from, to, cb, 0);
    if (!cb.body) return false;
    hit.body = cb.body;
    hit.distance = cb.m_closestHitFraction * end;
    hit.normal = cb.normal;
    // A sphere touches where its centre is, one radius back along the normal.
    hit.point = sphereRadius > 0 ? origin + dir * hit.distance - hit.normal * sphereRadius : cb.point;
    return true;
}

void WorldImpl::penetrations(btCollisionShape& shape, const Vec3& origin, const Filter& f,
                             std::vector<Penetration>& out) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
    PenetrationCallback cb(f, probe, out);
    world_.contactTest(&probe, cb);
}

uint32_t WorldImpl::collidesWith(int layer) const { return collides_[std::clamp(layer, 0, 31)]; }

void WorldImpl::setIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
}

void WorldImpl::findTriggerPairs(std::vector<Pair>& out) {
    for (auto& t : bodies_) {
        if (!t->inWorld || !t->collider->isTrigger) continue;
        TriggerCallback cb(*t, collidesWith(LayerOf(*t->collider)));
        world_.contactTest(&t->object, cb);
        for (const Body* o : cb.found) {
            const bool tFirst = t->id < o->id;
            out.push_back({tFirst ? t->id : o->id, tFirst ? o->id : t->id,
                           tFirst ? t->collider : o->collider, tFirst ? o->collider : t->collider});
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void WorldImpl::updateTriggers() {
    std::vector<Pair> now;
    findTriggerPairs(now);
    std::vector<Pair> exits, enters;
    std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(),
                        std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(enters));
    // Callbacks may enable, disable or destroy colliders, which edits pairs_ as it
    // goes; each change is checked against pairs_ as it stands.
    for (const Pair& p : exits) {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
        if (it == pairs_.end() || !(*it == p)) continue;
        pairs_.erase(it);
        report(p, false);
    }
    for (const Pair& p : enters) {
        const bool live = p.a->body_ && p.a->body_->id == p.lo && p.b->body_ &&
                          p.b->body_->id == p.hi;
        if (!live) continue;
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
        if (it != pairs_.end() && *it == p) continue;
        pairs_.insert(it, p);
        report(p, true);
    }
}

void WorldImpl::report(const Pair& p, bool enter) {
    Ref<Collider> a(p.a), b(p.b);
    if (a && b) deliver(*a, *b, enter);
    if (a && b) deliver(*b, *a, enter);
}

void WorldImpl::deliver(Collider& self, Collider& other, bool enter) {
    GameObject& go = self.gameObject();
    if (!go.alive() || !go.activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    targets.reserve(go.components().size());
    for (const auto& c : go.components()) targets.emplace_back(c.get());
    Ref<Collider> otherRef(&other);
    for (const Ref<Component>& t : targets) {
        Component* c = t.get();
        if (!c || !otherRef) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

}  // namespace tl::detail
