// The Bullet side of PhysicsWorld: the collision world, the bodies of registered
// colliders, lazy placement, the filtered queries and the trigger pairs. Only the
// physics module includes this.
#pragma once

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/detail/body.h"
#include "platform/physics/detail/query_cache.h"
#include "platform/physics/detail/triangle_trees.h"

namespace tl {
class Collider;
class PhysicsWorld;
}  // namespace tl

namespace tl::detail {

struct Filter {
    uint32_t layerMask = ~0u;
    const Collider* ignore = nullptr;  // a controller does not meet itself
};

struct Hit {
    Body* body = nullptr;
    float distance = 0;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

struct Penetration {
    Body* body;
    Vec3 push;  // unit, out of the other body
    float depth;
};

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();

    void add(Collider& c);
    void remove(Collider& c);
    size_t count() const { return bodies_.size(); }
    static Body* bodyOf(const Collider& c);

    /// Places every body whose object moved, and rebuilds shapes whose description
    /// or scale changed; inside a query batch only the first time, unless forced.
    void syncAll(bool evenInBatch = false) { syncBodies(evenInBatch, true); }
    /// The same for what queries and controllers meet. Triggers are never hit, and
    /// the fish that carry a collider carry a trigger, so those wait for the pairs search.
    void syncSolids() { syncBodies(false, false); }
    Bounds bounds(const Body& b) const;

    // Queries; none of them syncs, callers do that once.
    bool raycast(const Vec3& origin, const Vec3& dir, float maxDistance, const Filter& f, Hit& hit);
    /// A sphere: start overlaps are skipped; meshes are solved exactly.
    bool sweepSphere(const Vec3& origin, float radius, const Vec3& dir, float maxDistance,
                     const Filter& f, Hit& hit);
    /// Any convex shape, through Bullet. sphereRadius > 0: the shape is that sphere and
    /// start overlaps are skipped; otherwise overlaps at the start block at distance 0.
    /// This and penetrations keep their last answers by the shape's address (with its
    /// kind and box): give them shapes that live in the world, a body's own.
    bool sweep(const btConvexShape& shape, const Vec3& origin, const Vec3& dir, float maxDistance,
               const Filter& f, float sphereRadius, Hit& hit);
    /// Solid bodies the shape, placed at origin, sinks into by more than a hair.
    void penetrations(btCollisionShape& shape, const Vec3& origin, const Filter& f,
                      std::vector<Penetration>& out);

    void debugDraw(const std::function<void(const Vec3&, const Vec3&, const Color&)>& line);

    /// Layers that layer l meets, for controllers and triggers.
    uint32_t collidesWith(int layer) const;
    void setIgnore(int a, int b, bool ignore);

    /// How rays and sphere sweeps find their candidates: among the solids' boxes (a
    /// scan while they are few, their tree once they are many), or by testing every
    /// solid's box in turn, the plain walk the other is checked against.
    enum class Candidates { Tree, EverySolid };
    Candidates candidates = Candidates::Tree;

    /// Finds the overlapping trigger pairs and reports what changed.
    void updateTriggers();
    int64_t steps = 0;
    int batchDepth = 0;  // open PhysicsWorld::QueryBatch scopes
    // What the open batch has placed: 0 nothing yet, 1 the solids, 2 everything.
    int batchSynced = 0;
    TriangleTrees& trees() { return trees_; }

private:
    struct Pair {
        uint64_t lo, hi;
        Collider* a;  // the collider of id lo
        Collider* b;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };
    void sync(Body& b);
    // Whether nothing a sync looks at has changed since the body was last placed:
    // asked of every solid before every query, so it reads fields and nothing more.
    static bool unchanged(const Body& b);
    void place(Body& b);
    bool clip(const Vec3& origin, const Vec3& dir, float maxDistance, float inflate,
              float& end) const;
    void findTriggerPairs(std::vector<Pair>& out);
    void syncBodies(bool evenInBatch, bool triggers);
    // Hands the callback every solid body whose box the ray (from along the
    // callback's direction, up to its lambda_max) passes within pad of, in the order
    // the bodies came into the world: ties between equal hits go the same way
    // whichever search found them.
    void visitSolids(btBroadphaseRayCallback& cb, const Vec3& from, const Vec3& to, float pad);
    // Keeps the body's leaf in the solids' tree as its broadphase box: present while it
    // is a solid in the world (as of the last look), absent otherwise.
    void refreshLeaf(Body& b, bool boxMoved);
    void solidSetChanged() { ++solidsGeneration_; }
    bool sweepUncached(const btConvexShape& shape, const Vec3& origin, const Vec3& dir, float end,
                       const Filter& f, float sphereRadius, Hit& hit);
    static void deliver(Collider& self, Collider& other, bool enter);
    static void report(const Pair& p, bool enter);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btNullPairCache pairCache_;  // queries only: no pair bookkeeping
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    // Outlives the scenes: a level loaded again finds its grounds' trees built.
    TriangleTrees trees_;
    std::vector<std::unique_ptr<Body>> bodies_;  // in registration order
    // Beside bodies_, index for index: what a sync asks of every body before it knows
    // whether to look closer, side by side instead of one body apart.
    struct Watch {
        Collider* collider;
        Body* body;
        bool trigger;  // as of the last look: a change is a change of the solids
    };
    std::vector<Watch> watch_;
    std::vector<Pair> pairs_;  // sorted
    struct LooseBox {
        Body* body;
        btVector3 lo, hi;
    };
    std::vector<LooseBox> loose_;     // findTriggerPairs' list, kept for its memory
    std::vector<const Body*> found_;  // and what one body meets
    std::vector<Pair> nowPairs_, exitPairs_, enterPairs_;  // updateTriggers' lists
    std::array<uint32_t, 32> collides_;
    uint64_t nextId_ = 1;
    int inWorld_ = 0;
    // A generation: changes whenever a solid collider comes, goes, moves, changes
    // shape, layer or kind, or the layers' rules change, which is everything the
    // answers kept below depend on.
    uint64_t solidsGeneration_ = 0;
    // The solid bodies' broadphase boxes, for rays and sphere sweeps: the broadphase
    // holds every fish's trigger too, which queries never meet.
    btDbvt solidTree_;
    btAlignedObjectArray<const btDbvtNode*> treeStack_;
    // The same boxes side by side, in no order: a few are scanned faster than a tree
    // is walked (the level's ground is a few dozen boxes).
    struct SolidBox {
        btVector3 lo, hi;
        Body* body;
    };
    std::vector<SolidBox> solidBoxes_;
    void dropSolid(Body& b);
    std::vector<Body*> candidates_;
    struct SweepAnswer {
        bool hit = false;
        Hit h;
    };
    QueryCache<QueryKey<26>, SweepAnswer> sweepAnswers_;
    QueryCache<QueryKey<20>, std::vector<Penetration>> penetrationAnswers_;
};

}  // namespace tl::detail
