#include "platform/physics/detail/controller_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/character_controller.h"

namespace tl::detail {
namespace {

constexpr int kSlides = 3;
constexpr float kMinMove = 1e-5f;
constexpr float kCeilingY = -0.5f;  // normals pointing this far down are a ceiling
constexpr int kDepenetrations = 4;
// Grazing hits back off at most this many skins.
constexpr float kMinApproach = 0.1f;

struct Outcome {
    bool landed = false;   // came to rest on walkable ground
    bool blocked = false;  // the way across met something too steep to walk
};

class Mover {
public:
    Mover(WorldImpl& w, btConvexShape& shape, const Filter& f, const MotionSettings& s)
        : world_(w), shape_(shape), filter_(f), s_(s) {
        const float limit = std::clamp(s.slopeLimitDegrees, 0.0f, 90.0f);
        groundY_ = std::cos(limit * kDeg2Rad);
    }

    // One way of making the move: up by `rise`, across, then down again and on
    // by up to `snap` if walkable ground is that close below.
    MotionResult attempt(const Vec3& start, const Vec3& across, float vertical, float rise,
                         float snap, Outcome& out) {
        result_ = {};
        blocked_ = false;
        Vec3 pos = start;
        const float up = rise + std::max(vertical, 0.0f);
        if (up > kMinMove) slide(pos, Vec3(0, up, 0), Phase::Up);
        const float risen = pos.y - start.y;
        slide(pos, across, Phase::Across);
        const float fall =
            std::max(risen - std::max(vertical, 0.0f), 0.0f) + std::max(-vertical, 0.0f);
        out.landed = down(pos, fall, snap);
        out.blocked = blocked_;
        result_.position = pos;
        return result_;
    }

    Vec3 depenetrate(Vec3 pos) {
        std::vector<Penetration> found;
        for (int i = 0; i < kDepenetrations; ++i) {
            found.clear();
            world_.penetrations(shape_, pos, filter_, found);
            if (found.empty()) break;
            const auto deepest =
                std::max_element(found.begin(), found.end(),
                                 [](const auto& a, const auto& b) { return a.depth < b.depth; });
            pos += deepest->push * deepest->depth;
            pushed_.push_back({deepest->body, 0, Vec3(0.0f), deepest->push});
        }
        return pos;
    }
    void addPushes(MotionResult& r) {
        result_ = std::move(r);
        for (const Hit& h : pushed_) touch(h);
        r = std::move(result_);
    }

private:
    enum class Phase { Up, Across, Down };

    bool walkable(const Vec3& n) const { return n.y >= groundY_; }

    void touch(const Hit& h) {
        if (walkable(h.normal))
            result_.flags |= CollidedBelow;
        else if (h.normal.y <= kCeilingY)
            result_.flags |= CollidedAbove;
        else
            result_.flags |= CollidedSides;
        if (std::find(result_.met.begin(), result_.met.end(), h.body) == result_.met.end())
            result_.met.push_back(h.body);
    }

    // Moves along dir by len, stopping the skin short of anything met. The sweep
    // reaches a skin further, so a surface within the skin is a contact too.
    bool cast(Vec3& pos, const Vec3& dir, float len, Hit& hit, float& travel) {
        if (!world_.sweep(shape_, pos, dir, len + s_.skin, filter_, 0, hit)) {
            travel = len;
            pos += dir * len;
            return false;
        }
        travel = std::clamp(hit.distance - backoff(dir, hit.normal), 0.0f, len);
        pos += dir * travel;
        return true;
    }

    // How far short of a hit to stop so that the gap along the normal is the skin.
    float backoff(const Vec3& dir, const Vec3& n) const {
        return s_.skin / std::max(-glm::dot(dir, n), kMinApproach);
    }

    // True when it came to rest on walkable ground (down phase only).
    bool slide(Vec3& pos, Vec3 motion, Phase phase) {
        const Vec3 wanted = motion;
        for (int i = 0; i < kSlides; ++i) {
            const float len = glm::length(motion);
            if (len < kMinMove) return false;
            const Vec3 dir = motion / len;
            Hit hit;
            float travel;
            if (!cast(pos, dir, len, hit, travel)) return false;
            touch(hit);
            if (phase == Phase::Up) return false;  // a ceiling ends the climb
            Vec3 n = hit.normal;
            if (phase == Phase::Down && walkable(n)) return true;
            if (phase == Phase::Across && !walkable(n)) {
                // Too steep to climb: treat it as an upright wall and go along it.
                blocked_ = true;
                n.y = 0;
                const float l = glm::length(n);
                if (l < 1e-4f) return false;
                n /= l;
            }
            Vec3 rest = dir * (len - travel);
            rest -= n * glm::dot(rest, n);
            if (glm::dot(rest, wanted) <= 0) return false;  // would turn back: a corner
            motion = rest;
        }
        return false;
    }

    // Down by fall, and further by snap if walkable ground is that close, so a walk
    // downhill, down a step or over the rim of one stays on the ground.
    bool down(Vec3& pos, float fall, float snap) {
        const float len = fall + snap;
        if (len < kMinMove) return false;
        const Vec3 dir(0, -1, 0);
        Hit hit;
        if (!world_.sweep(shape_, pos, dir, len + s_.skin, filter_, 0, hit)) {
            pos.y -= fall;
            return false;
        }
        const float travel = std::clamp(hit.distance - backoff(dir, hit.normal), 0.0f, len);
        const bool ground = walkable(hit.normal);
        const auto along = [&](float amount) {
            Vec3 rest(0, -amount, 0);
            return rest - hit.normal * glm::dot(rest, hit.normal);
        };
        if (!ground && travel > fall) {
            // Something steep below the fall, such as the rim of a step walked off:
            // worth snapping past only if sliding off it lands on ground.
            if (snap > 0) {
                const Vec3 before = pos;
                const MotionResult kept = result_;
                touch(hit);
                pos.y -= travel;
                if (slide(pos, along(len - travel), Phase::Down)) return true;
                pos = before;
                result_ = kept;
            }
            pos.y -= fall;
            return false;
        }
        touch(hit);
        pos.y -= travel;
        if (ground) return true;
        return slide(pos, along(fall - travel), Phase::Down);  // slide off a steep slope
    }

    WorldImpl& world_;
    btConvexShape& shape_;
    Filter filter_;
    MotionSettings s_;
    float groundY_;
    MotionResult result_;
    bool blocked_ = false;
    std::vector<Hit> pushed_;
};

}  // namespace

MotionResult SolveMotion(WorldImpl& world, btConvexShape& capsule, const Filter& filter,
                         const Vec3& start, const Vec3& motion, const MotionSettings& s) {
    Mover mover(world, capsule, filter, s);
    const Vec3 from = mover.depenetrate(start);
    const Vec3 across(motion.x, 0, motion.z);
    const bool onGround = s.wasGrounded && s.stepOffset > 0 && motion.y <= 0;
    const bool stepping = onGround && glm::length(across) > kMinMove;
    const float snap = onGround ? s.stepOffset : 0;
    Outcome out;
    MotionResult r = mover.attempt(from, across, motion.y, stepping ? s.stepOffset : 0, snap, out);
    // The step is for climbing onto things. Made again without it: a step that ends
    // higher without ground under it (up a steep slope), and one that climbed
    // nothing but was stopped on the way (the plain move keeps the skin there).
    const bool higher = r.position.y > from.y + kMinMove;
    if (stepping && ((!out.landed && higher) || (out.blocked && !higher)))
        r = mover.attempt(from, across, motion.y, 0, snap, out);
    mover.addPushes(r);
    return r;
}

}  // namespace tl::detail
