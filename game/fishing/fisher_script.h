// The player's angler: the four on-screen buttons, walking with head bob and
// footsteps, the rod poses, and, every physics step, the reel, the cast, the
// lure's flight, the line and the landing of a hooked fish. Touching anything
// tagged "fail" is a fall into the water.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/fishing/reel.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/template_ref.h"

namespace tl {
class AudioSource;
class CharacterController;
class LineRenderer;
class MeshRenderer;
class PhysicsWorld;
struct RaycastHit;
}  // namespace tl
class LureScript;

class FisherScript : public tl::Component {
public:
    using ObjectRef = tl::Ref<tl::GameObject>;
    using Placement = tl::Ref<tl::Transform>;

    ObjectRef camHolder;
    tl::Vec3 camOffset{0.0f};
    tl::Ref<tl::CharacterController> cc;
    ObjectRef spindle;
    Placement rodpos_idle;
    Placement rodpos_pull;
    Placement rodpos_cast;
    Placement rod;
    Placement rodHolder;
    Placement lure;
    std::vector<tl::AssetRef<tl::AudioClip>> steps;
    tl::Ref<tl::AudioSource> stepper;
    int skippedFirstFrames = 0;
    float stepdir = -1;
    bool steppingDown = false;
    float spindleRot = 0;
    tl::TemplateRef splashSoundPrefab;
    bool delme = false;
    bool isthrow = false;
    bool isForwardReel = false;
    bool isReverseReel = false;
    bool isMove = false;
    float speed = 0;
    float jumpSpeed = 0;
    float gravity = 20;
    tl::Vec3 moveDirection{0.0f};
    tl::Ref<LureScript> lureScript;
    ObjectRef lureShadow;
    tl::Ref<tl::MeshRenderer> shadow1Renderer;
    ObjectRef lureShadow2;
    tl::Ref<tl::MeshRenderer> shadow2Renderer;
    std::array<tl::Vec3, 9> ripplePoints{};
    std::array<float, 9> rippleTimess{};
    float lureRadius = 0.1f;
    tl::Ref<tl::LineRenderer> lineLine;
    bool allowCastNow = false;
    tl::TemplateRef ripplePrefab;
    tl::Vec3 lureForces{0.0f};
    bool lureAbove = true;
    ObjectRef castpoint;
    Placement rodEnd;
    Reel reel;
    float spindleSpin = 0;

    // On-screen buttons (pointer down / up).
    void onPointerDownThrowButton();
    void onPointerUpThrowButton();
    void onPointerDownForwardReelButton();
    void onPointerUpForwardReelButton();
    void onPointerDownBackReelButton();
    void onPointerUpBackReelButton();
    void onPointerDownMove();
    void onPointerUpMove();

    // Moves the lure toward lureToPos, stopping at and bouncing off solid scenery.
    void MoveLureTo(const tl::Vec3& lureToPos, int resolveSteps);
    // The first ground surface above pointIn (or pointIn when there is none).
    tl::Vec3 pointAbove(const tl::Vec3& pointIn);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(tl::Collider& other) override;

    // Collision queries made in the last fixed step, for the per-step budget.
    struct QueryCount {
        int sweeps = 0;
        int rays = 0;
    };
    const QueryCount& lastStepQueries() const { return queries_; }

private:
    // Angler half of the step.
    void applyGravityAndAxes(float dt);
    void walk(float dt, double t);
    void playFootstep();
    void blendRod(const tl::Transform& target, float rate, float dt);
    void poseRod(bool walking, float dt);
    void showFirstThrowHint();

    // Reel, lure and line half of the step.
    void forwardReel(float dt);
    void backReel(float dt);
    void settleSpindle(float dt);
    void turnSpindle(float degrees);
    void lineAndLure(float dt, double t);
    void feather(float dt);
    void gravityAndCrossing(float dt);
    void spawnCrossingEffects(bool splashin);
    void tautLine();
    void launchCast();
    std::array<tl::Vec3, 9> drawLine();
    void placeShadows();
    void rippleAndCatch(const std::array<tl::Vec3, 9>& points, double t);
    void spawnRipple(const tl::Vec3& at, bool slow, bool small);

    tl::PhysicsWorld& physics();
    bool raycast(const tl::Vec3& from, const tl::Vec3& dir, float length, int mask,
                 tl::RaycastHit& hit);
    void log(const std::string& line);

    QueryCount queries_;
    QueryCount counting_;
};
