#include "platform/physics/detail/world_impl.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/convert.h"

namespace tl::detail {
namespace {

// Bullet's drawer interface, passing lines on; solids white, triggers green.
class LineDrawer final : public btIDebugDraw {
public:
    using Sink = std::function<void(const Vec3&, const Vec3&, const Color&)>;
    explicit LineDrawer(const Sink& sink) : sink_(sink) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& rgb) override {
        sink_(ToGlm(from), ToGlm(to), Color(ToGlm(rgb), 1.0f));
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_DrawWireframe; }

private:
    const Sink& sink_;
};

}  // namespace

WorldImpl::WorldImpl()
    : dispatcher_(&config_),
      broadphase_(&pairCache_),
      world_(&dispatcher_, &broadphase_, &config_) {
    // Pairs are never kept (the null pair cache), so a moved proxy need not look for
    // the proxies it now overlaps: without this every fish's move walks both trees.
    broadphase_.m_deferedcollide = true;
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
    b->transform = &c.transform();
    b->id = nextId_++;
    b->object.setUserPointer(b.get());
    c.body_ = b.get();
    watch_.push_back({&c, b.get(), false});
    bodies_.push_back(std::move(b));
}

Body* WorldImpl::bodyOf(const Collider& c) {
    return c.body_;
}

void WorldImpl::remove(Collider& c) {
    Body* b = c.body_;
    if (!b) return;
    const uint64_t id = b->id;
    if (b->inWorld) {
        world_.removeCollisionObject(&b->object);
        --inWorld_;
        solidSetChanged();
    }
    c.body_ = nullptr;
    const auto at = std::find_if(bodies_.begin(), bodies_.end(),
                                 [b](const std::unique_ptr<Body>& p) { return p.get() == b; });
    watch_.erase(watch_.begin() + (at - bodies_.begin()));
    bodies_.erase(at);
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

void WorldImpl::syncBodies(bool evenInBatch, bool triggers) {
    const int want = triggers ? 2 : 1;
    if (batchDepth > 0 && !evenInBatch) {
        if (batchSynced >= want) return;
        batchSynced = want;
    }
    for (Watch& w : watch_) {
        const bool trigger = w.collider->isTrigger;
        if (trigger != w.trigger) {
            w.trigger = trigger;
            solidSetChanged();
        }
        if (triggers || !trigger) sync(*w.body);
    }
}

void WorldImpl::sync(Body& b) {
    Collider& c = *b.collider;
    // A center set elsewhere on a standing object moves the collider all the same.
    const bool moved = !b.built || b.moved() || c.center != b.placedCenter;
    Vec3 scale = b.scale;
    if (moved) {
        scale = c.transform().lossyScale();
        b.placedAt = b.transform->placementVersion();
        b.placedCenter = c.center;
    }
    if (!c.isTrigger) {
        const int layer = c.layer();
        if (layer != b.seenLayer) {
            b.seenLayer = layer;
            ++solidsVersion_;
        }
    }
    ShapeDesc desc;
    c.describeShape(desc);
    if (!b.built || scale != b.scale || !(desc == b.desc)) {
        solidSetChanged();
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
            b.boxStale = false;
            b.inWorld = true;
            ++inWorld_;
        }
        return;
    }
    if (moved && b.inWorld) {
        const Vec3 origin = b.origin;
        const Quat rotation = b.rotation;
        place(b);
        // Told to look again is not the same as moved: a controller standing still is
        // put back where it was every step.
        if (std::memcmp(&origin, &b.origin, sizeof origin) != 0 ||
            std::memcmp(&rotation, &b.rotation, sizeof rotation) != 0) {
            b.boxStale = true;
            if (!c.isTrigger) ++solidsVersion_;
        }
    }
    if (b.boxStale && b.inWorld && !b.loose()) {
        world_.updateSingleAabb(&b.object);
        b.boxStale = false;
    }
}

void WorldImpl::visitSolids(btBroadphaseRayCallback& cb, const Vec3& from, const Vec3& to,
                            float pad) {
    if (solidsListedAt_ != solidSetVersion_) {
        solids_.clear();
        for (const Watch& w : watch_)
            if (w.body->inWorld && !w.trigger) solids_.push_back(w.body);
        solidsListedAt_ = solidSetVersion_;
        boxesAt_ = ~uint64_t{0};
    }
    // The boxes side by side, copied again only when a solid moved: the line's rays
    // go through every one of them, and reaching each through its proxy was a miss.
    if (boxesAt_ != solidsVersion_) {
        solidBoxes_.resize(solids_.size());
        for (size_t i = 0; i < solids_.size(); ++i) {
            const btBroadphaseProxy* p = solids_[i]->object.getBroadphaseHandle();
            solidBoxes_[i] = {p->m_aabbMin, p->m_aabbMax, p};
        }
        boxesAt_ = solidsVersion_;
    }
    const btVector3 rb(pad, pad, pad);
    const btVector3 hair(1e-3f, 1e-3f, 1e-3f);  // for the rounding of the ray's end
    const btVector3 origin = ToBt(from), end = ToBt(to);
    btVector3 spanLo = origin, spanHi = origin;
    spanLo.setMin(end);
    spanHi.setMax(end);
    spanLo -= rb + hair;
    spanHi += rb + hair;
    for (const SolidBox& s : solidBoxes_) {
        // Most solids lie off a short ray's own box altogether.
        if (!TestAabbAgainstAabb2(s.lo, s.hi, spanLo, spanHi)) continue;
        const btVector3 box[2] = {s.lo - rb, s.hi + rb};
        btScalar enter = 1;
        if (btRayAabb2(origin, cb.m_rayDirectionInverse, cb.m_signs, box, enter, 0,
                       cb.m_lambda_max))
            cb.process(s.proxy);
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

void WorldImpl::debugDraw(const std::function<void(const Vec3&, const Vec3&, const Color&)>& line) {
    LineDrawer drawer(line);
    world_.setDebugDrawer(&drawer);
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        const btVector3 color =
            b->collider->isTrigger ? btVector3(0.2f, 1, 0.3f) : btVector3(1, 1, 1);
        world_.debugDrawObject(b->object.getWorldTransform(), b->object.getCollisionShape(), color);
    }
    world_.setDebugDrawer(nullptr);
}

uint32_t WorldImpl::collidesWith(int layer) const {
    return collides_[std::clamp(layer, 0, 31)];
}

void WorldImpl::setIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    ++solidsVersion_;
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
}

}  // namespace tl::detail
