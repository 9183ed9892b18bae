/*
 * Predicts where each frame's cast would land and shows the hint while that spot is not water.
 * warned_ remembers, for the length of one cast, that the hint was due; braking after that stores
 * the lesson under kLearntKey, and later updates just keep the hint hidden.
 */
#include "game/fishing/brake_hint.h"

#include <cmath>

#include "game/fishing/fisher_script.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"

namespace {
constexpr float kGravity = 10;  // the lure's own, as its flight model has it
constexpr int kWaterLayer = 10;
constexpr int kGroundOrWater = (1 << 0) | (1 << kWaterLayer);
constexpr float kProbeHeight = 60;
}  // namespace

TL_REGISTER_COMPONENT(BrakeHint) {
    c.field("hint", &BrakeHint::hint);
}

tl::Vec3 BrakeHint::Landing(const tl::Vec3& at, const tl::Vec3& v) {
    if (at.y <= 0) return at;
    // The later root of height + v.y * t - 5 * t * t = 0. From height 15 with v.y 10 it is (10 +
    // 20) / 10 = 3 seconds, so a sideways speed of 4 carries the lure 12 units.
    const float t = (v.y + std::sqrt(v.y * v.y + 2 * kGravity * at.y)) / kGravity;
    return {at.x + v.x * t, 0, at.z + v.z * t};
}

bool BrakeHint::flyingPastWater(const FisherScript& a) {
    if (!a.reel.casting || !a.lure || a.lure->position().y <= 0) return false;
    const tl::Vec3 land = Landing(a.lure->position(), a.lureForces);
    tl::RaycastHit hit;
    // The ray falls from 60 above the water plane to 60 below it, and the first ground or water it
    // meets decides: ground standing over water counts as past the water.
    if (!tl::Physics::Raycast(engine(), {land.x, kProbeHeight, land.z}, {0, -1, 0}, hit,
                              2 * kProbeHeight, kGroundOrWater))
        return true;  // off the edge of the world
    return !hit.collider || hit.collider->gameObject().layer != kWaterLayer;
}

void BrakeHint::Update() {
    if (engine().prefs.getInt(kLearntKey, 0) != 0) return show(false);
    const FisherScript* casting = nullptr;
    for (tl::Component* c : engine().findComponents("FisherScript"))
        if (auto* f = static_cast<FisherScript*>(c); f->reel.casting) casting = f;
    if (!casting) {
        warned_ = false;
        return show(false);
    }
    const bool braking = casting->isForwardReel || casting->isReverseReel;
    // Braking before any warning teaches nothing, so it does not count as learnt.
    if (braking && warned_) {
        engine().prefs.setInt(kLearntKey, 1);
        return show(false);
    }
    const bool past = !braking && flyingPastWater(*casting);
    warned_ = warned_ || past;
    show(past);
}

void BrakeHint::show(bool on) {
    if (hint && hint->activeSelf() != on) hint->SetActive(on);
}
