// The angler's body: gravity and axis movement, walking with head and rod bob and
// footsteps, and the rod's blend between its three poses.
#include <algorithm>
#include <cmath>

#include "game/fishing/fisher_script.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"

namespace {
const tl::Vec3 kUp(0, 1, 0);
constexpr float kWalkSpeed = 6;  // units per second, whatever `speed` says
}  // namespace

void FisherScript::applyGravityAndAxes(float dt) {
    const tl::Input& in = engine().input;
    // Steering and jumping work on the ground only; in the air the sideways part of moveDirection
    // stays as it was at the last grounded step.
    if (cc && cc->isGrounded()) {
        const tl::Vec3 axes(in.GetAxis("Horizontal"), 0, in.GetAxis("Vertical"));
        moveDirection = transform().TransformDirection(axes) * speed;
        if (in.GetButton("Jump")) moveDirection.y = jumpSpeed;
    }
    // Also applied on the ground: at gravity 20 and a dt of 0.02, a jump starts at jumpSpeed -
    // 0.4.
    moveDirection.y -= gravity * dt;
    if (cc) cc->Move(moveDirection * dt);
}

void FisherScript::walk(float dt, double t) {
    log("Free");
    if (camHolder) {
        tl::Vec3 heading = camHolder->transform().forward();
        heading.y = 0;
        const float len = glm::length(heading);
        // Looking straight up or down leaves no horizontal heading, and dividing by that zero
        // length would give NaN.
        heading = len > 1e-6f ? heading / len : tl::Vec3(0.0f);
        if (cc) cc->Move(heading * dt * kWalkSpeed);
    }
    // One bob lasts 2π / 16, about 0.39 seconds, which makes roughly five footsteps in two
    // seconds.
    const float s = static_cast<float>(std::sin(16.0 * t));
    if (camHolder) camHolder->transform().setLocalPosition(camOffset + kUp * 0.1f * s);
    if (rodHolder) {
        const tl::Transform* parent = rodHolder->parent();
        const tl::Vec3 base = parent ? parent->position() : tl::Vec3(0.0f);
        rodHolder->setPosition(base + kUp * 0.05f * static_cast<float>(std::sin(16.0 * (t - 0.5))));
    }
    // A footstep at each trough of the bob.
    if (s - stepdir < 0) {
        // stepdir holds the previous sine. For -0.98, -1.0, -0.97 the second value sets the flag
        // and the third, now rising, plays the step once.
        steppingDown = true;
    } else {
        if (steppingDown) playFootstep();
        steppingDown = false;
    }
    stepdir = s;
}

void FisherScript::playFootstep() {
    if (steps.empty() || !stepper) return;
    const auto& clip = steps[engine().random.Range(0, static_cast<int>(steps.size()))];
    if (clip) stepper->PlayOneShot(clip);
}

void FisherScript::blendRod(const tl::Transform& target, float rate, float dt) {
    if (!rod) return;
    // The cap stops a long step from overshooting the pose.
    const float f = std::min(rate * dt, 1.0f);
    rod->setLocalPosition(tl::Lerp(rod->localPosition(), target.localPosition(), f));
    rod->setLocalRotation(tl::Slerp(rod->localRotation(), target.localRotation(), f));
}

void FisherScript::poseRod(bool walking, float dt) {
    // Walking wins over a held Throw.
    if (walking) {
        log("right click walk");
        if (rodpos_idle) blendRod(*rodpos_idle, 2, dt);
    } else if (isthrow) {
        if (rodpos_pull) blendRod(*rodpos_pull, 5, dt);
    } else if (rodpos_cast) {
        blendRod(*rodpos_cast, 10, dt);
    }
}
