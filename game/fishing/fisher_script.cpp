/*
 * Runs the angler from flags that the on-screen buttons hold. A pointer-down operation sets its
 * flag and the matching pointer-up clears it, while FixedUpdate reads the flags once per physics
 * step, so a press released between two steps can go unseen. Each full step applies gravity first,
 * then walking, reel spin and rod pose, and ends with the line and lure. Awake reports unset
 * references without stopping anything, and Start records the camera position that the walking bob
 * is measured from.
 */
#include "game/fishing/fisher_script.h"

#include "game/fishing/lure_script.h"
#include "game/level/game_manager.h"
#include "game/level/level_bands.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

// The compiler checks the member pointers but not the strings, so a lookup by name depends on the
// exact spelling, rippleTimess included.
TL_REGISTER_COMPONENT(FisherScript) {
    c.field("camHolder", &FisherScript::camHolder);
    c.field("camOffset", &FisherScript::camOffset);
    c.field("cc", &FisherScript::cc);
    c.field("spindle", &FisherScript::spindle);
    c.field("rodpos_idle", &FisherScript::rodpos_idle);
    c.field("rodpos_pull", &FisherScript::rodpos_pull);
    c.field("rodpos_cast", &FisherScript::rodpos_cast);
    c.field("rod", &FisherScript::rod);
    c.field("rodHolder", &FisherScript::rodHolder);
    c.field("lure", &FisherScript::lure);
    c.field("steps", &FisherScript::steps);
    c.field("stepper", &FisherScript::stepper);
    c.field("skippedFirstFrames", &FisherScript::skippedFirstFrames);
    c.field("stepdir", &FisherScript::stepdir);
    c.field("steppingDown", &FisherScript::steppingDown);
    c.field("spindleRot", &FisherScript::spindleRot);
    c.field("splashSoundPrefab", &FisherScript::splashSoundPrefab);
    c.field("delme", &FisherScript::delme);
    c.field("isthrow", &FisherScript::isthrow);
    c.field("isForwardReel", &FisherScript::isForwardReel);
    c.field("isReverseReel", &FisherScript::isReverseReel);
    c.field("isMove", &FisherScript::isMove);
    c.field("speed", &FisherScript::speed);
    c.field("jumpSpeed", &FisherScript::jumpSpeed);
    c.field("gravity", &FisherScript::gravity);
    c.field("moveDirection", &FisherScript::moveDirection);
    c.field("lureScript", &FisherScript::lureScript);
    c.field("lureShadow", &FisherScript::lureShadow);
    c.field("shadow1Renderer", &FisherScript::shadow1Renderer);
    c.field("lureShadow2", &FisherScript::lureShadow2);
    c.field("shadow2Renderer", &FisherScript::shadow2Renderer);
    c.field("ripplePoints", &FisherScript::ripplePoints);
    c.field("rippleTimess", &FisherScript::rippleTimess);
    c.field("lureRadius", &FisherScript::lureRadius);
    c.field("lineLine", &FisherScript::lineLine);
    c.field("allowCastNow", &FisherScript::allowCastNow);
    c.field("ripplePrefab", &FisherScript::ripplePrefab);
    c.field("lureForces", &FisherScript::lureForces);
    c.field("lureAbove", &FisherScript::lureAbove);
    c.field("castpoint", &FisherScript::castpoint);
    c.field("rodEnd", &FisherScript::rodEnd);
    c.field("reel", &FisherScript::reel);
    c.field("spindleSpin", &FisherScript::spindleSpin);
    // A button needs both of its operations wired: with the down one alone, its flag would stay
    // true and the action would repeat every step.
    c.op("onPointerDownThrowButton", &FisherScript::onPointerDownThrowButton);
    c.op("onPointerUpThrowButton", &FisherScript::onPointerUpThrowButton);
    c.op("onPointerDownForwardReelButton", &FisherScript::onPointerDownForwardReelButton);
    c.op("onPointerUpForwardReelButton", &FisherScript::onPointerUpForwardReelButton);
    c.op("onPointerDownBackReelButton", &FisherScript::onPointerDownBackReelButton);
    c.op("onPointerUpBackReelButton", &FisherScript::onPointerUpBackReelButton);
    c.op("onPointerDownMove", &FisherScript::onPointerDownMove);
    c.op("onPointerUpMove", &FisherScript::onPointerUpMove);
}

namespace {
// The water-surface colliders exist only for the line's ripples.
constexpr int kWaterSurfaceLayer = 10;
}  // namespace

// Reports every unset reference in one pass and then carries on, so code that uses these fields
// still has to test them. cc is left out because Start fetches it, and steps because playFootstep
// accepts an empty list.
void FisherScript::Awake() {
    const std::pair<const char*, bool> required[] = {{"camHolder", bool(camHolder)},
                                                     {"spindle", bool(spindle)},
                                                     {"rodpos_idle", bool(rodpos_idle)},
                                                     {"rodpos_pull", bool(rodpos_pull)},
                                                     {"rodpos_cast", bool(rodpos_cast)},
                                                     {"rod", bool(rod)},
                                                     {"rodHolder", bool(rodHolder)},
                                                     {"lure", bool(lure)},
                                                     {"stepper", bool(stepper)},
                                                     {"splashSoundPrefab", bool(splashSoundPrefab)},
                                                     {"lureScript", bool(lureScript)},
                                                     {"lureShadow", bool(lureShadow)},
                                                     {"shadow1Renderer", bool(shadow1Renderer)},
                                                     {"lureShadow2", bool(lureShadow2)},
                                                     {"shadow2Renderer", bool(shadow2Renderer)},
                                                     {"lineLine", bool(lineLine)},
                                                     {"ripplePrefab", bool(ripplePrefab)},
                                                     {"castpoint", bool(castpoint)},
                                                     {"rodEnd", bool(rodEnd)}};
    for (const auto& [field, set] : required)
        if (!set)
            engine().log().error("FisherScript on " + gameObject().path() + ": " + field +
                                 " is not set");
    // The body wades through the surface colliders instead of standing on them.
    physics().IgnoreLayerCollision(gameObject().layer, kWaterSurfaceLayer);
}

// Replaces camOffset and cc with what the scene holds now. cc may still be null afterwards, which
// the movement code tests for.
void FisherScript::Start() {
    if (camHolder) camOffset = camHolder->transform().localPosition();
    cc = gameObject().GetComponent<tl::CharacterController>();
    if (camHolder) camHolder->transform().setLocalPosition(camOffset);
    if (rodHolder) rodHolder->setLocalPosition(tl::Vec3(0.0f));
    // This is one partial blend, not a jump to the pose: at a dt of 0.02 it covers 10 * 0.02 = 0.2
    // of the way, and poseRod closes the rest over later steps.
    if (rodpos_cast) blendRod(*rodpos_cast, 10, engine().time.deltaTime);
}

void FisherScript::FixedUpdate() {
    // While IsControl is set nothing moves, not even under gravity, and queries_ keeps the counts
    // of the last step that ran.
    if (GameConstants::IsControl) return;
    queries_ = {};
    const float dt = engine().time.deltaTime;
    const double t = engine().time.time;

    // Comes before the two early returns below, so the body still falls and settles while delme is
    // set or the first steps are being skipped.
    applyGravityAndAxes(dt);
    if (delme) return;
    // The counter goes from 0 to 5 over five steps that do nothing more; the sixth is the first to
    // walk, reel or touch the lure.
    if (skippedFirstFrames < 5) {
        ++skippedFirstFrames;
        return;
    }
    // A latch: releasing the button does not clear it here, so a request to cast outlives the
    // press.
    if (isthrow || engine().input.GetKeyDown("mouse 1")) allowCastNow = true;
    const bool walking = engine().input.GetKey("space") || isMove;
    if (walking) walk(dt, t);
    if (isForwardReel) forwardReel(dt);
    // With both reel buttons held, this call has the last word. From rest at a dt of 0.02,
    // forwardReel leaves the spin at -3.33; backReel takes that to -3.39, finds it inside ±4,
    // kicks it to 4 and settles it to 3.33.
    if (isReverseReel) backReel(dt);
    poseRod(walking, dt);
    // Runs last so that the spin and the rod pose are already those of this step.
    lineAndLure(dt, t);
}

void FisherScript::onPointerDownThrowButton() {
    isthrow = true;
    showFirstThrowHint();
}
void FisherScript::onPointerUpThrowButton() {
    isthrow = false;
}
void FisherScript::onPointerDownForwardReelButton() {
    isForwardReel = true;
}
void FisherScript::onPointerUpForwardReelButton() {
    isForwardReel = false;
}
void FisherScript::onPointerDownBackReelButton() {
    isReverseReel = true;
}
void FisherScript::onPointerUpBackReelButton() {
    isReverseReel = false;
}
void FisherScript::onPointerDownMove() {
    isMove = true;
}
void FisherScript::onPointerUpMove() {
    isMove = false;
}

// Shown once ever, in the first mode: the arrows move from the throw button to
// the reel buttons.
void FisherScript::showFirstThrowHint() {
    if (GameConstants::currentModeNumber != LevelBands::kNormal) return;
    // The flag is stored only after the arrows have been changed, so a press that finds no
    // GameManager or too short a list leaves the hint for a later press.
    if (engine().prefs.getInt(Keys::throughHock, 0) != 0) return;
    if (!GameManager::instance) return;
    auto& arrows = GameManager::instance->arrowImages;
    // The highest index used below is 8, hence nine entries.
    if (arrows.size() < 9) {
        engine().log().error("GameManager.arrowImages holds " + std::to_string(arrows.size()) +
                             " entries; the throw hint needs 9");
        return;
    }
    // Entries 4 and 5 are left alone because GameManager::Start shows them under flags of their
    // own.
    const std::pair<int, bool> changes[] = {{0, false}, {1, true}, {2, false}, {3, true},
                                            {6, false}, {7, true}, {8, true}};
    for (const auto& [i, show] : changes)
        if (arrows[i]) arrows[i]->SetActive(show);
    engine().prefs.setInt(Keys::throughHock, 1);
}

void FisherScript::OnControllerColliderHit(tl::Collider& other) {
    if (!other.gameObject().CompareTag("fail")) return;
    log("gamefail");
    // Set before the scene change so that the value is in place when GameOverScene loads.
    GameConstants::Iswater = true;
    engine().scenes.LoadScene("GameOverScene");
}

tl::PhysicsWorld& FisherScript::physics() {
    return engine().service<tl::PhysicsWorld>();
}

bool FisherScript::raycast(const tl::Vec3& from, const tl::Vec3& dir, float length, int mask,
                           tl::RaycastHit& hit) {
    // Counted before the query, so a ray that hits nothing still uses up budget.
    ++queries_.rays;
    return physics().Raycast(from, dir, hit, length, mask);
}

void FisherScript::log(const std::string& line) {
    engine().log().info(line);
}
