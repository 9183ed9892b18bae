// Trigger pairs: found after each fixed step, compared with the last ones, and
// reported as enters and exits to both objects.
#include <algorithm>
#include <iterator>

#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/filter.h"
#include "platform/physics/detail/world_impl.h"
#include "platform/physics/rigidbody.h"

namespace tl::detail {
namespace {

// Asked of every candidate of every trigger, so asked of each object once a round:
// components cannot come or go while the pairs are being found.
bool HasBody(const Body& b, uint32_t round) {
    if (b.hasBodyRound != round) {
        const GameObject& go = b.collider->gameObject();
        b.hasBody = go.GetComponent<Rigidbody>() || go.GetComponent<CharacterController>();
        b.hasBodyRound = round;
    }
    return b.hasBody;
}

struct TriggerCallback : btCollisionWorld::ContactResultCallback {
    TriggerCallback(const Body& trigger, uint32_t mask, uint32_t round)
        : trigger(trigger), mask(mask), round(round), triggerHasBody(HasBody(trigger, round)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* o = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!o || o == &trigger || !o->inWorld) return false;
        if (!((mask >> LayerOf(*o->collider)) & 1u)) return false;
        GameObject& go = o->collider->gameObject();
        if (&go == &trigger.collider->gameObject()) return false;
        return triggerHasBody || HasBody(*o, round);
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
    uint32_t round;
    bool triggerHasBody;
    std::vector<const Body*> found;
};

}  // namespace

void WorldImpl::findTriggerPairs(std::vector<Pair>& out) {
    if (++triggerRound_ == 0) ++triggerRound_;  // 0 is "never asked"
    for (auto& t : bodies_) {
        if (!t->inWorld || !t->collider->isTrigger) continue;
        TriggerCallback cb(*t, collidesWith(LayerOf(*t->collider)), triggerRound_);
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
