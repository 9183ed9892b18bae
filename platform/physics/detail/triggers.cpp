// Trigger pairs: found after each fixed step, compared with the last ones, and
// reported as enters and exits to both objects.
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <iterator>

#include "platform/core/game_object.h"
#include "platform/physics/detail/filter.h"
#include "platform/physics/detail/world_impl.h"

namespace tl::detail {
namespace {

// What one body overlaps: with `triggersOnly`, the triggers without a body of their
// own (a body searching for the triggers it is in); otherwise everything (a trigger
// with a body searching for what is in it).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const Body& self, uint32_t mask, bool triggersOnly,
                    std::vector<const Body*>& found)
        : self(self), mask(mask), triggersOnly(triggersOnly), found(found) {
        found.clear();
    }
    // Through the broadphase: never a loose trigger, whose box there is not kept up;
    // those are offered one by one (wants).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* o = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return o && !o->loose() && wants(*o);
    }
    bool wants(const Body& o) const {
        if (&o == &self || !o.inWorld) return false;
        if (triggersOnly && !o.collider->isTrigger) return false;
        if (!((mask >> LayerOf(*o.collider)) & 1u)) return false;
        if (&o.collider->gameObject() == &self.collider->gameObject()) return false;
        return !triggersOnly || !o.hasBodyNow();
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const Body* a = BodyOf(w0->getCollisionObject());
        const Body* b = BodyOf(w1->getCollisionObject());
        const Body* other = a == &self ? b : a;
        add(other);
        return 0;
    }
    void add(const Body* other) {
        if (other && (found.empty() || found.back() != other)) found.push_back(other);
    }
    const Body& self;
    uint32_t mask;
    bool triggersOnly;
    std::vector<const Body*>& found;
};

// What a sphere (the lure) meets, in the broadphase or among the loose triggers.
// Against a primitive the answer is exact and cheap: its centre within its radius of
// the shape. Bullet would send a sphere and a box through its general convex solver,
// and the lure sits among the ground's boxes at every step. Meshes still go to Bullet.
struct SphereOverlaps : btBroadphaseAabbCallback {
    SphereOverlaps(btCollisionWorld& world, const Body& sphere, float radius, OverlapCallback& cb)
        : world(world), sphere(sphere), radius(radius), cb(cb) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == &sphere.object || !cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            return true;
        test(*o);
        return true;
    }
    void test(btCollisionObject& o) {
        const Body* other = BodyOf(&o);
        if (other && other->shape && !other->shape->isMesh()) {
            if (other->shape->signedDistance(other->toLocal(sphere.origin)) <= radius)
                cb.add(other);
        } else {
            world.contactPairTest(const_cast<btCollisionObject*>(&sphere.object), &o, cb);
        }
    }
    btCollisionWorld& world;
    const Body& sphere;
    float radius;
    OverlapCallback& cb;
};

// The radius of a body's sphere; negative for any other shape.
float SphereRadius(const Body& b) {
    const btCollisionShape* shape = b.object.getCollisionShape();
    if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return -1;
    return static_cast<const btSphereShape*>(shape)->getRadius();
}

}  // namespace

// A pair needs a trigger and a body (rigid body or controller) on at least one side.
// Bodies are few (the angler, the lure) and triggers many (every fish), so the
// search starts from the bodies: each trigger with a body looks for whatever is in
// it, and each other object with a body for the triggers it is in that have none
// (those with one find it themselves). Triggers without a body never search.
void WorldImpl::findTriggerPairs(std::vector<Pair>& out) {
    // The loose triggers' boxes as they are now, worked out once for every body.
    loose_.clear();
    for (const Watch& w : watch_) {
        Body* t = w.body;
        if (!w.trigger || !t->inWorld || !t->loose()) continue;
        btVector3 lo, hi;
        t->object.getCollisionShape()->getAabb(t->object.getWorldTransform(), lo, hi);
        // Grown as the broadphase grows a box, so the same pairs reach the narrowphase.
        const btVector3 grow(gContactBreakingThreshold, gContactBreakingThreshold,
                             gContactBreakingThreshold);
        loose_.push_back({t, lo - grow, hi + grow});
    }
    for (auto& t : bodies_) {
        if (!t->inWorld || !t->hasBodyNow()) continue;
        const bool trigger = t->collider->isTrigger;
        OverlapCallback cb(*t, collidesWith(LayerOf(*t->collider)), !trigger, found_);
        btVector3 lo, hi;
        t->object.getCollisionShape()->getAabb(t->object.getWorldTransform(), lo, hi);
        const float radius = SphereRadius(*t);
        const bool sphere = radius >= 0;
        SphereOverlaps overlaps(world_, *t, radius, cb);
        // A body without a trigger looks only for loose triggers: none of them is in
        // the broadphase's terms, so it need not ask it.
        if (trigger && sphere)
            world_.getBroadphase()->aabbTest(lo, hi, overlaps);
        else if (trigger)
            world_.contactTest(&t->object, cb);
        for (const LooseBox& l : loose_) {
            if (!TestAabbAgainstAabb2(lo, hi, l.lo, l.hi) || !cb.wants(*l.body)) continue;
            if (sphere)
                overlaps.test(l.body->object);
            else
                world_.contactPairTest(&t->object, &l.body->object, cb);
        }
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
    // Kept for their memory (a pass a step); the callbacks below never come back here.
    std::vector<Pair>& now = nowPairs_;
    std::vector<Pair>& exits = exitPairs_;
    std::vector<Pair>& enters = enterPairs_;
    now.clear();
    exits.clear();
    enters.clear();
    findTriggerPairs(now);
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
        const bool live =
            p.a->body_ && p.a->body_->id == p.lo && p.b->body_ && p.b->body_->id == p.hi;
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
