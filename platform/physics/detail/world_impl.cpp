/*
 * Keeps a Bullet collision object for each registered collider and brings it up to date only when
 * a sync asks. A collider starts with an empty body; the first sync that reaches it builds the
 * shape, places it and enters it in the world, and later ones redo just what changed. Solids in
 * the world are mirrored in a tree and a flat array, which rays and sphere sweeps search, so
 * queries see things as of the last sync. Changes to the solids also raise a generation number.
 */
#include "platform/physics/detail/world_impl.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/convert.h"

namespace tl::detail {
namespace {

// Bullet's drawer interface, passing lines on; solids white, triggers green.
class LineDrawer final : public btIDebugDraw {
public:
    using Sink = std::function<void(const Vec3&, const Vec3&, const Color&)>;
    // Holds a reference, so the sink must outlive the drawer; debugDraw keeps both within one
    // call.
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
    // All bits set: every layer meets every layer, itself included, until setIgnore says
    // otherwise.
    collides_.fill(~0u);
}

WorldImpl::~WorldImpl() {
    // bodies_ is destroyed before world_, so objects left registered would leave Bullet with
    // dangling pointers. The colliders must still be alive here, since their links back are
    // cleared. No exits are reported.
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
    // Ids only rise and are not reused, so sorting by id gives registration order and an old pair
    // cannot be taken for a newer body's.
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
    // Copied now, because the body is freed before the pairs are searched.
    const uint64_t id = b->id;
    if (b->inWorld) {
        world_.removeCollisionObject(&b->object);
        --inWorld_;
        solidSetChanged();
    }
    dropSolid(*b);
    c.body_ = nullptr;
    const auto at = std::find_if(bodies_.begin(), bodies_.end(),
                                 [b](const std::unique_ptr<Body>& p) { return p.get() == b; });
    // Both lists must lose the same index. This one goes first, while the iterator into bodies_ is
    // still valid.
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
    // Reported last and from a local list: callbacks may change pairs_ or the colliders, and by
    // now this one is fully unregistered.
    for (const Pair& p : ended) report(p, false);
}

void WorldImpl::syncBodies(bool evenInBatch, bool triggers) {
    const int want = triggers ? 2 : 1;
    // Within a batch, a solids sync leaves 1, so a later full sync wants 2 and still runs; after
    // that, a solids sync wants 1 and returns. A forced sync runs regardless and leaves the mark
    // alone.
    if (batchDepth > 0 && !evenInBatch) {
        if (batchSynced >= want) return;
        batchSynced = want;
    }
    for (Watch& w : watch_) {
        const bool trigger = w.collider->isTrigger;
        if (trigger != w.trigger) {
            w.trigger = trigger;
            solidSetChanged();
            // A change of kind is handled even when triggers are being skipped. A trigger turned
            // solid may get a leaf with an outdated box here; boxStale then fails the unchanged
            // test below, and sync puts the box right.
            refreshLeaf(*w.body, false);
        }
        if ((triggers || !trigger) && !unchanged(*w.body)) sync(*w.body);
    }
}

bool WorldImpl::unchanged(const Body& b) {
    const Collider& c = *b.collider;
    return b.built && !b.moved() && c.center == b.placedCenter && !b.boxStale &&
           (c.isTrigger || c.gameObject().layer == b.seenLayer) && c.describes(b.desc);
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
            solidSetChanged();
        }
    }
    if (!b.built || scale != b.scale || !c.describes(b.desc)) {
        ShapeDesc desc;
        c.describeShape(desc);
        solidSetChanged();
        // The object must leave the world before its shape is replaced, while Bullet can still use
        // the old one.
        if (b.inWorld) {
            world_.removeCollisionObject(&b.object);
            b.inWorld = false;
            --inWorld_;
        }
        b.shape = BuildShape(desc, scale, trees_);
        b.desc = std::move(desc);
        b.scale = scale;
        b.built = true;
        // Without a shape the body stays out of the world but counts as built, so it is not tried
        // again until its scale or description changes.
        if (b.shape) {
            b.object.setCollisionShape(&b.shape->bullet());
            // Needs the new desc for its upright flag, and must precede addCollisionObject, which
            // works out the box from the transform.
            place(b);
            world_.addCollisionObject(&b.object);
            b.boxStale = false;
            b.inWorld = true;
            ++inWorld_;
        }
        refreshLeaf(b, true);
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
            if (!c.isTrigger) solidSetChanged();
        }
    }
    bool boxMoved = false;
    // A loose trigger keeps boxStale raised, so if it stops being loose, the next sync that
    // reaches it catches its box up.
    if (b.boxStale && b.inWorld && !b.loose()) {
        world_.updateSingleAabb(&b.object);
        b.boxStale = false;
        boxMoved = true;
    }
    refreshLeaf(b, boxMoved);
}

void WorldImpl::refreshLeaf(Body& b, bool boxMoved) {
    const bool solid = b.inWorld && !b.collider->isTrigger;
    if (!solid) {
        dropSolid(b);
        return;
    }
    if (b.leaf && !boxMoved) return;
    // The box is copied from the broadphase, so callers must have brought that up to date first.
    const btBroadphaseProxy* p = b.object.getBroadphaseHandle();
    btDbvtVolume box = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
    if (b.leaf)
        solidTree_.update(b.leaf, box);
    else
        b.leaf = solidTree_.insert(box, &b);
    if (b.slot < 0) {
        b.slot = static_cast<int>(solidBoxes_.size());
        solidBoxes_.push_back({});
    }
    solidBoxes_[static_cast<size_t>(b.slot)] = {p->m_aabbMin, p->m_aabbMax, &b};
}

void WorldImpl::dropSolid(Body& b) {
    if (b.leaf) {
        solidTree_.remove(b.leaf);
        b.leaf = nullptr;
    }
    if (b.slot < 0) return;
    // The last box fills the gap: with four boxes, dropping slot 1 moves box 3 there and sets its
    // body's slot to 1. If the body is itself last, it is copied onto itself and popped, which is
    // why its slot becomes -1 only at the end.
    SolidBox& last = solidBoxes_.back();
    last.body->slot = b.slot;
    solidBoxes_[static_cast<size_t>(b.slot)] = last;
    solidBoxes_.pop_back();
    b.slot = -1;
}

void WorldImpl::visitSolids(btBroadphaseRayCallback& cb, const Vec3& from, const Vec3& to,
                            float pad) {
    const btVector3 rb(pad, pad, pad);
    const btVector3 hair(1e-3f, 1e-3f, 1e-3f);  // for the rounding of the ray's end
    const btVector3 origin = ToBt(from), end = ToBt(to);
    // A ray from (0, 0, 0) to (10, 0, 0) with pad 0.5 spans -0.501 to 10.501 in x and -0.501 to
    // 0.501 in y and z, so a box starting at y = 0.6 is dropped without a slab test.
    btVector3 spanLo = origin, spanHi = origin;
    spanLo.setMin(end);
    spanHi.setMax(end);
    spanLo -= rb + hair;
    spanHi += rb + hair;
    // A box the ray meets: first whether it overlaps the ray's own box at all (most
    // do not, and that is cheap), then the slab test. A box that passes holds only
    // boxes that may pass, and a box inside one that fails fails too, so walking the
    // tree finds exactly the leaves the walk over every solid finds.
    auto meets = [&](const btVector3& lo, const btVector3& hi) {
        if (!TestAabbAgainstAabb2(lo, hi, spanLo, spanHi)) return false;
        const btVector3 box[2] = {lo - rb, hi + rb};
        btScalar enter = 1;
        return btRayAabb2(origin, cb.m_rayDirectionInverse, cb.m_signs, box, enter, 0,
                          cb.m_lambda_max);
    };
    candidates_.clear();
    // Past this many solids the tree's walk costs less than a scan of every box.
    constexpr size_t kScanned = 64;
    if (candidates == Candidates::Tree && solidBoxes_.size() <= kScanned) {
        for (const SolidBox& s : solidBoxes_)
            if (meets(s.lo, s.hi)) candidates_.push_back(s.body);
        // dropSolid shuffles the slots, so the order has to be restored by id.
        std::sort(candidates_.begin(), candidates_.end(),
                  [](const Body* a, const Body* b) { return a->id < b->id; });
    } else if (candidates == Candidates::Tree) {
        treeStack_.resize(0);
        if (solidTree_.m_root) treeStack_.push_back(solidTree_.m_root);
        while (treeStack_.size() > 0) {
            const btDbvtNode* node = treeStack_[treeStack_.size() - 1];
            treeStack_.pop_back();
            if (!meets(node->volume.Mins(), node->volume.Maxs())) continue;
            if (node->isleaf()) {
                candidates_.push_back(static_cast<Body*>(node->data));
            } else {
                treeStack_.push_back(node->childs[0]);
                treeStack_.push_back(node->childs[1]);
            }
        }
        // Registration order, which the ids follow.
        std::sort(candidates_.begin(), candidates_.end(),
                  [](const Body* a, const Body* b) { return a->id < b->id; });
    } else {
        // watch_ is already in registration order, so this walk needs no sort.
        for (const Watch& w : watch_) {
            if (!w.body->inWorld || w.trigger) continue;
            const btBroadphaseProxy* p = w.body->object.getBroadphaseHandle();
            if (meets(p->m_aabbMin, p->m_aabbMax)) candidates_.push_back(w.body);
        }
    }
    // Runs once gathering is finished. The callback must not lead back into visitSolids, which
    // would clear candidates_ under this loop.
    for (Body* b : candidates_) cb.process(b->object.getBroadphaseHandle());
}

// Sets the transform only; the broadphase box is left to the caller. An upright shape ignores the
// object's rotation, though its center is still turned with the object.
void WorldImpl::place(Body& b) {
    const Transform& t = b.collider->transform();
    b.origin = t.TransformPoint(b.collider->center);
    b.rotation = b.desc.upright ? Quat(1, 0, 0, 0) : glm::normalize(t.rotation());
    b.object.setWorldTransform(btTransform(ToBt(b.rotation), ToBt(b.origin)));
}

// Worked out from the shape rather than read from the broadphase, whose box can lag behind. A body
// outside the world gives an empty-handed default Bounds.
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
    // The drawer lives on this stack frame, so the world must let go of it before returning.
    world_.setDebugDrawer(nullptr);
}

uint32_t WorldImpl::collidesWith(int layer) const {
    // Out-of-range layers borrow the nearest row: 40 reads layer 31, and -3 reads layer 0.
    return collides_[std::clamp(layer, 0, 31)];
}

// Rules are kept symmetric: ignoring 2 and 5 clears bit 5 in row 2 and bit 2 in row 5. Unlike
// collidesWith, layers outside 0 to 31 are refused, not clamped.
void WorldImpl::setIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    solidSetChanged();
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
}

}  // namespace tl::detail
