// The line length, the cast and the lure's flight: gravity and water drag, the
// splash at each surface crossing, bounces off the banks and the pull of a taut line.
#include "game/effects/ripple_script.h"
#include "game/effects/splash_sound_script.h"
#include "game/fishing/fisher_script.h"
#include "game/fishing/line_math.h"
#include "game/fishing/lure_flight.h"
#include "game/fishing/number_text.h"
#include "game/fishing/spin_math.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace {
constexpr int kGroundMask = 1 << 0;
constexpr float kMaxLine = 50;
constexpr float kCastSpeed = 20;
}  // namespace

void FisherScript::lineAndLure(float dt, double t) {
    reel.lineLength = LineFromSpin(reel.lineLength, spindleSpin);
    feather(dt);
    if (isForwardReel && isReverseReel && isthrow) {
        reel.casting = false;
        log("reel cast false by b" + NumberText(reel.lineLength));
    }
    if (reel.lineLength > kMaxLine) {
        reel.lineLength = kMaxLine;
        reel.casting = false;
    }
    if (!lure || !rodEnd) return;

    // The lure (a trigger) and what it hooks move here, and effects without colliders
    // are made; no solid collider comes, goes or moves, so the step's sweeps and rays
    // all meet the colliders as placed for the first of them.
    tl::PhysicsWorld::QueryBatch batch(physics());
    gravityAndCrossing(dt);
    const tl::Vec3 p0 = lure->position();
    MoveLureTo(p0 + lureForces * dt, 1);
    tautLine();
    if (!reel.casting) lureForces += (lure->position() - p0) * 10.0f * dt;
    if (isthrow && reel.lineLength < 2 && allowCastNow) launchCast();

    const auto points = drawLine();
    placeShadows();
    rippleAndCatch(points, t);
}

void FisherScript::gravityAndCrossing(float dt) {
    const float y = lure->position().y;
    lureForces = LureForcesAfterStep(lureForces, y, dt);
    const bool above = y > 0;
    if (above != lureAbove) {
        lureAbove = above;
        spawnCrossingEffects(!above);
    }
}

void FisherScript::spawnCrossingEffects(bool splashin) {
    const tl::Vec3 p = lure->position();
    const tl::Vec3 at(p.x, 0.01f, p.z);
    spawnRipple(at, false, false);
    spawnRipple(at, true, false);
    tl::GameObject* splash = engine().Instantiate(splashSoundPrefab, at, tl::Quat(1, 0, 0, 0));
    if (!splash) return;
    if (auto* s = splash->GetComponent<SplashSoundScript>()) s->splashin = splashin;
}

void FisherScript::spawnRipple(const tl::Vec3& at, bool slow, bool small) {
    tl::GameObject* ring = engine().Instantiate(ripplePrefab, at, tl::Quat(1, 0, 0, 0));
    if (!ring) return;
    if (auto* r = ring->GetComponent<rippleScript>()) {
        r->slow = slow;
        r->small = small;
    }
}

void FisherScript::MoveLureTo(const tl::Vec3& lureToPos, int /*resolveSteps*/) {
    if (!lure) return;
    const tl::Vec3 from = lure->position();
    const tl::Vec3 d = lureToPos - from;
    const float len = glm::length(d);
    tl::RaycastHit hit;
    if (len > 0) {
        ++queries_.sweeps;
        if (physics().SphereCast(from, lureRadius, d / len, hit, len, kGroundMask)) {
            // Rest just clear of the surface and bounce off it, losing most of the speed.
            lure->setPosition(hit.point + hit.normal * lureRadius * 1.01f);
            lureForces = Reflect(lureForces, hit.normal) * 0.4f;
            return;
        }
    }
    lure->setPosition(lureToPos);
}

void FisherScript::tautLine() {
    const tl::Vec3 tip = rodEnd->position();
    const tl::Vec3 at = lure->position();
    const float distance = tl::Distance(tip, at);
    if (distance <= reel.lineLength) return;
    const float excess = (distance - reel.lineLength) * reel.featherFactor;
    reel.lineLength += excess;
    turnSpindle(excess * -100);
    if (reel.casting) {
        lureForces.x *= reel.featherFactor;
        lureForces.z *= reel.featherFactor;
    }
    const tl::Vec3 target = TautLineTarget(tip, at, reel.lineLength);
    lureForces += (target - at) * 3.0f;
    MoveLureTo(target, 1);
}

void FisherScript::launchCast() {
    allowCastNow = false;
    log("a Pointr up");
    if (castpoint) lure->setPosition(castpoint->transform().position());
    if (camHolder) lureForces = camHolder->transform().forward() * kCastSpeed;
    lureAbove = true;
    reel.lineLength = 1;
    reel.casting = true;
    reel.featherFactor = 1;
}
