#include "game/autoplay/angler_bot.h"

#include <algorithm>
#include <cmath>

#include "game/autoplay/cast_aim.h"
#include "game/fishing/fish_rules.h"
#include "game/fishing/fish_script.h"
#include "game/fishing/fisher_script.h"
#include "game/fishing/lure_script.h"
#include "game/fishing/mouse_look.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"

namespace {

constexpr int kSkippedSteps = 5;       // the angler ignores its first steps
constexpr float kLaunchLine = 2;       // a cast leaves only with less line out than this
constexpr float kAimTolerance = 0.3f;  // degrees, yaw and elevation
// A turn a frame no faster than a quick hand on a mouse, so that a person watching
// in the window can follow the view.
constexpr float kMaxTurnPerFrame = 6.0f;
constexpr double kAimSeconds = 15.0;  // turning and winding in together
constexpr double kThrowSeconds = 0.5;
constexpr double kFlightSeconds = 6.0;
constexpr double kSettleSeconds = 0.6;  // in the water before the wait for a bite
constexpr double kBiteSeconds = 4.0;
constexpr double kReelSeconds = 25.0;
constexpr double kSkipSeconds = 12.0;
constexpr float kWalkMargin = 10.0f;  // stop this far short of the fish along the bank

float Wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

// Degrees of turn per unit of look axis; a look that does not turn counts as one
// that turns slowly, so no axis value is ever infinite.
float PerUnit(const MouseLook* look, bool yaw) {
    const float s = look ? (yaw ? look->sensitivityX : look->sensitivityY) : 15.0f;
    return std::max(s, 0.01f);
}

float Limited(float degrees) {
    return std::clamp(degrees, -kMaxTurnPerFrame, kMaxTurnPerFrame);
}

float YawOf(const tl::Vec3& f) {
    return std::atan2(f.x, f.z) / tl::kDeg2Rad;
}

float ElevationOf(const tl::Vec3& f) {
    return std::asin(std::clamp(f.y, -1.0f, 1.0f)) / tl::kDeg2Rad;
}

bool Shown(const tl::Ref<tl::GameObject>& o) {
    return o && o->activeInHierarchy();
}

CastPlan::Kind KindOf(const tl::GameObject& fish) {
    if (fish.CompareTag("other")) return CastPlan::Kind::Wrong;
    if (fish.CompareTag("Bonus")) return CastPlan::Kind::Bonus;
    return CastPlan::Kind::Counts;
}

}  // namespace

AnglerBot::AnglerBot(tl::Engine& engine, Options options) : engine_(engine), options_(options) {}

AnglerBot::~AnglerBot() {
    releaseAll();
}

const char* AnglerBot::phaseName() const {
    static constexpr const char* kNames[] = {"choose", "walk", "aim",   "throw",
                                             "fly",    "wait", "brake", "reel"};
    return kNames[static_cast<int>(phase_)];
}

double AnglerBot::now() const {
    return engine_.time.time;
}

void AnglerBot::enter(Phase p) {
    phase_ = p;
    phaseStart_ = now();
}

void AnglerBot::hold(const Buttons& b) {
    FisherScript* f = fisher_.get();
    if (!f) {
        held_ = {};
        return;
    }
    if (b.thrown != held_.thrown)
        b.thrown ? f->onPointerDownThrowButton() : f->onPointerUpThrowButton();
    if (b.forward != held_.forward)
        b.forward ? f->onPointerDownForwardReelButton() : f->onPointerUpForwardReelButton();
    if (b.back != held_.back)
        b.back ? f->onPointerDownBackReelButton() : f->onPointerUpBackReelButton();
    if (b.move != held_.move) b.move ? f->onPointerDownMove() : f->onPointerUpMove();
    held_ = b;
}

void AnglerBot::releaseAll() {
    hold({});
    engine_.input.setAxis("Mouse X", 0);
    engine_.input.setAxis("Mouse Y", 0);
}

void AnglerBot::finish(bool won) {
    releaseAll();
    if (won && hadBite_ && !hooked_) ++landed_;
    hadBite_ = false;
    hooked_.reset();
}

void AnglerBot::step() {
    engine_.input.setAxis("Mouse X", 0);
    engine_.input.setAxis("Mouse Y", 0);
    if (pressPanels()) return;
    if (timedOut_ || GameConstants::IsControl) return;
    if (!bind()) return;
    if (fisher_->skippedFirstFrames < kSkippedSteps) return;
    watchHook();
    switch (phase_) {
        case Phase::Choose:
            return choose();
        case Phase::Walk:
            return walk();
        case Phase::Aim:
            return aim();
        case Phase::Throw:
            return throwCast();
        case Phase::Fly:
            return fly();
        case Phase::Wait:
            return wait();
        case Phase::Brake:
            return brake();
        case Phase::Reel:
            return reel();
    }
}

// Presses the button under the panel that calls GameManager.<op>, as a finger
// would (the scene's own wiring runs); false when the panel has none.
bool AnglerBot::pressButton(tl::GameObject& panel, const char* op) {
    std::vector<tl::Button*> buttons;
    panel.GetComponentsInChildren(buttons);
    for (tl::Button* b : buttons)
        for (const tl::Call& call : b->onClick)
            if (call.cls == "GameManager" && call.op == op) return b->click();
    return false;
}

// The level's own panels: start and help panels are closed with their start
// button, the snow call with its close button. A panel that its button leaves on
// screen is pressed once and then played behind. The second-chance offer means
// the clock ran out: the bot stops there and lets the level end.
bool AnglerBot::pressPanels() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return true;
    if (Shown(gm->RewardedPopup)) {
        if (!timedOut_) releaseAll();
        timedOut_ = true;
        return true;
    }
    for (const auto* panel : {&gm->StartPanal, &gm->HelpBg, &gm->ObjectiveDescription}) {
        if (!Shown(*panel)) continue;
        tl::GameObject* p = panel->get();
        if (std::find(pressed_.begin(), pressed_.end(), p) != pressed_.end()) continue;
        pressed_.push_back(p);
        if (!pressButton(*p, "StartingGame")) gm->StartingGame();
        return true;
    }
    if (Shown(gm->UrgentCallBg)) {
        if (!pressButton(*gm->UrgentCallBg, "UrgentPopup")) gm->UrgentPopup();
        return true;
    }
    return false;
}

bool AnglerBot::bind() {
    if (fisher_) return true;
    auto* f = dynamic_cast<FisherScript*>(engine_.findComponent("FisherScript"));
    if (!f || !f->camHolder || !f->castpoint || !f->lure || !f->lureScript) return false;
    fisher_ = f;
    held_ = {};
    auto pick = [](tl::GameObject& o, MouseLook::RotationAxes want) -> MouseLook* {
        auto* look = o.GetComponent<MouseLook>();
        if (look && (look->axes == want || look->axes == MouseLook::MouseXAndY)) return look;
        return nullptr;
    };
    tl::GameObject& body = f->gameObject();
    tl::GameObject& cam = *f->camHolder;
    yawLook_ = pick(body, MouseLook::MouseX);
    if (!yawLook_) yawLook_ = pick(cam, MouseLook::MouseX);
    pitchLook_ = pick(cam, MouseLook::MouseY);
    if (!pitchLook_) pitchLook_ = pick(body, MouseLook::MouseY);
    return true;
}

// Counts the fish that come in: the one on the hook turns "caught" when landed.
void AnglerBot::watchHook() {
    LureScript* lure = fisher_->lureScript.get();
    if (lure && lure->bittenFish) {
        hooked_ = lure->bittenFish;
        hadBite_ = true;
    }
    if (hooked_ && hooked_->aistate == FishState::Caught) {
        ++landed_;
        hooked_.reset();
    }
}

std::vector<CastPlan::Fish> AnglerBot::survey() {
    fish_.clear();
    std::vector<CastPlan::Fish> out;
    const double t = now();
    std::erase_if(skipUntil_, [&](const auto& s) { return !s.first || s.second <= t; });
    for (tl::Component* c : engine_.findComponents("FishScript")) {
        auto* f = dynamic_cast<FishScript*>(c);
        if (!f) continue;
        CastPlan::Fish view;
        view.home = f->started() ? f->startPoint : f->transform().position();
        view.kind = KindOf(f->gameObject());
        view.free = f->aistate != FishState::Bitten && f->aistate != FishState::Caught;
        view.skip = std::any_of(skipUntil_.begin(), skipUntil_.end(),
                                [&](const auto& s) { return s.first.get() == f; });
        fish_.push_back(f);
        out.push_back(view);
    }
    return out;
}

bool AnglerBot::wrongFishChasing() const {
    for (const auto& f : fish_)
        if (f && f->aistate == FishState::Chase && f->gameObject().CompareTag("other")) return true;
    return false;
}

void AnglerBot::giveUpOnTarget() {
    if (target_) skipUntil_.emplace_back(target_, now() + kSkipSeconds);
    target_.reset();
}

std::optional<float> AnglerBot::elevationFor(float distance, float height) {
    // Turning moves the cast point a little; the answer only needs redoing when it did.
    if (std::abs(distance - aimDistance_) > 0.01f || std::abs(height - aimHeight_) > 0.01f ||
        engine_.time.fixedDeltaTime != aimDt_) {
        aimDt_ = engine_.time.fixedDeltaTime;
        aimDistance_ = distance;
        aimHeight_ = height;
        aimElevation_ = CastAim::ElevationFor(distance, height, engine_.time.fixedDeltaTime);
    }
    return aimElevation_;
}

// Asked at every frame of choosing, from where the rod's tip is: forty flights
// worked out again each time cost more than the frame they were asked in. The tip
// bobs a little as the angler breathes; a centimetre moves the reach by less than
// the metre kept in hand.
float AnglerBot::maxReach(float height) {
    const float dt = engine_.time.fixedDeltaTime;
    if (std::abs(height - reachHeight_) > 0.01f || dt != reachDt_) {
        reachHeight_ = height;
        reachDt_ = dt;
        reach_ = CastAim::MaxReach(height, dt);
    }
    return reach_;
}

void AnglerBot::choose() {
    hold({});
    if (hadBite_ && hooked_) return enter(Phase::Brake);
    hadBite_ = false;
    std::vector<CastPlan::Fish> fish = survey();
    const tl::Vec3 from = fisher_->castpoint->transform().position();
    CastPlan::Limits limits = options_.limits;
    limits.reach = std::min(limits.reach, maxReach(from.y) - 1.0f);
    if (auto plan = CastPlan::Choose(fish, from, limits)) {
        nextLook_ = 0;
        target_ = fish_[static_cast<size_t>(plan->fish)];
        landing_ = plan->landing;
        return enter(Phase::Aim);
    }
    if (options_.walkAlongX) {
        if (auto far = CastPlan::NearestOutOfReach(fish, from, limits)) {
            float fx = fish[static_cast<size_t>(*far)].home.x;
            walkGoalX_ = fx > from.x ? fx - kWalkMargin : fx + kWalkMargin;
            nextLook_ = 0;
            return enter(Phase::Walk);
        }
    }
    // Nothing safe to cast at now; every skip runs out in time.
}

void AnglerBot::walk() {
    const float x = fisher_->gameObject().transform().position().x;
    const float gap = walkGoalX_ - x;
    if (std::abs(gap) < 0.5f || phaseSeconds() > 30) {
        hold({});
        return enter(Phase::Choose);
    }
    if (!turnToYaw(gap > 0 ? 90.0f : -90.0f)) {
        hold({});
        return;
    }
    hold({.move = true});
}

bool AnglerBot::turnToYaw(float yawDeg) {
    const tl::Vec3 f = fisher_->camHolder->transform().forward();
    const float dyaw = Wrap180(yawDeg - YawOf(f));
    if (std::abs(dyaw) < kAimTolerance) return true;
    engine_.input.setAxis("Mouse X", Limited(dyaw) / PerUnit(yawLook_.get(), true));
    return false;
}

bool AnglerBot::steerTo(const tl::Vec3& landing) {
    const tl::Vec3 from = fisher_->castpoint->transform().position();
    const tl::Vec3 f = fisher_->camHolder->transform().forward();
    tl::Vec2 d(landing.x - from.x, landing.z - from.z);
    auto elevation = elevationFor(glm::length(d), from.y);
    if (!elevation) {
        giveUpOnTarget();
        enter(Phase::Choose);
        return false;
    }
    const float dyaw = Wrap180(std::atan2(d.x, d.y) / tl::kDeg2Rad - YawOf(f));
    const float delev = *elevation - ElevationOf(f);
    if (std::abs(dyaw) < kAimTolerance && std::abs(delev) < kAimTolerance) return true;
    engine_.input.setAxis("Mouse X", Limited(dyaw) / PerUnit(yawLook_.get(), true));
    engine_.input.setAxis("Mouse Y", Limited(delev) / PerUnit(pitchLook_.get(), false));
    return false;
}

// Turns toward the spot while the line comes in; the cast waits for both.
void AnglerBot::aim() {
    if (!target_ || target_->aistate == FishState::Caught) return enter(Phase::Choose);
    const bool wound = fisher_->reel.lineLength < kLaunchLine;
    // A spin left from winding in keeps the line coming; otherwise tap it in.
    hold({.back = !wound && fisher_->spindleSpin <= 0});
    const bool onTarget = steerTo(landing_);
    if (phase_ != Phase::Aim) return;
    if (onTarget && wound) {
        hold({.thrown = true});
        return enter(Phase::Throw);
    }
    if (phaseSeconds() > kAimSeconds) {
        giveUpOnTarget();
        enter(Phase::Choose);
    }
}

// Throw stays held until the cast has left.
void AnglerBot::throwCast() {
    if (fisher_->reel.casting) {
        hold({});
        ++casts_;
        return enter(Phase::Fly);
    }
    if (phaseSeconds() > kThrowSeconds) {
        hold({});
        enter(Phase::Aim);
        return;
    }
    hold({.thrown = true});
}

void AnglerBot::fly() {
    if (hooked_) return enter(Phase::Brake);
    if (wrongFishChasing()) return enter(Phase::Brake);
    const bool wet = fisher_->lure->position().y <= 0;
    if (wet && !fisher_->lureAbove) {
        if (phaseSeconds() > kSettleSeconds) enter(Phase::Wait);
        return;
    }
    if (phaseSeconds() > kFlightSeconds) enter(Phase::Wait);
}

void AnglerBot::wait() {
    if (hooked_) return enter(Phase::Brake);
    if (wrongFishChasing() || phaseSeconds() > kBiteSeconds) {
        if (!wrongFishChasing()) giveUpOnTarget();
        enter(Phase::Brake);
    }
}

// All three buttons at once end the cast, so the line is taut at once instead
// of paying out through a second of feathering; then the back reel winds.
void AnglerBot::brake() {
    if (!fisher_->reel.casting) {
        hold({.back = true});
        return enter(Phase::Reel);
    }
    hold({.thrown = true, .forward = true, .back = true});
}

void AnglerBot::reel() {
    hold({.back = true});
    const bool landed = hadBite_ && !hooked_;
    const bool empty = !hadBite_ && fisher_->reel.lineLength < kLaunchLine;
    if (landed || empty || phaseSeconds() > kReelSeconds) {
        hold({});
        hadBite_ = false;
        enter(Phase::Choose);
    }
}
