/*
 * Moves one fish through its states and keeps the score when it is landed. Each frame Update
 * either swims or runs the caught glide, then makes rings and splashes from the position just
 * reached. A swimming state moves the fish and hands back a target, which swim uses for the
 * facing. Fish after the same lure share its bittenFish: a bite sets it, letting go or landing
 * clears it, and while it is set a chasing fish turns home. Catch is called from outside Update
 * and changes the counts and clock held in GameConstants and GameManager.
 */
#include "game/fishing/fish_script.h"

#include <algorithm>
#include <cmath>

#include "game/effects/music_script.h"
#include "game/effects/ripple_script.h"
#include "game/effects/splash_sound_script.h"
#include "game/effects/text_displayer.h"
#include "game/fishing/bite_tells.h"
#include "game/fishing/catch_card.h"
#include "game/fishing/fish_rules.h"
#include "game/fishing/lure_script.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "game/state/scene_objects.h"
#include "platform/animation/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

namespace R = FishRules;

// The state is reflected by its name, as a string field would be; only the five
// names fit.
template <>
struct tl::FieldTraits<FishState> {
    static void load(FishState& v, const nlohmann::json& j, LoadContext& ctx) {
        const auto s = j.is_string() ? FishStateNamed(j.get<std::string>()) : std::nullopt;
        if (!s) ctx.fail("expected idle, chase, return, bitten or caught");
        v = *s;
    }
    static Prop get(FishState& v) { return {std::string(FishStateName(v))}; }
    static bool set(FishState& v, const Prop& p) {
        const auto* name = std::get_if<std::string>(&p.v);
        const auto s = name ? FishStateNamed(*name) : std::nullopt;
        // An unknown name, or a value that is not a string, leaves the state as it was and returns
        // false.
        if (s) v = *s;
        return s.has_value();
    }
};

TL_REGISTER_COMPONENT(FishScript) {
    c.field("ripplePrefab", &FishScript::ripplePrefab);
    c.field("startPoint", &FishScript::startPoint);
    c.field("music", &FishScript::music);
    c.field("CountText", &FishScript::CountText);
    c.field("rippleTime", &FishScript::rippleTime);
    c.field("below", &FishScript::below);
    c.field("aistate", &FishScript::aistate);
    c.field("lure", &FishScript::lure);
    c.field("lureScript", &FishScript::lureScript);
    c.field("timeOffset", &FishScript::timeOffset);
    c.field("splashSoundPrefab", &FishScript::splashSoundPrefab);
    c.field("wisdom", &FishScript::wisdom);
    c.field("wisdomIndex", &FishScript::wisdomIndex);
    c.field("camParent", &FishScript::camParent);
    c.field("animObj", &FishScript::animObj);
    c.field("fishHoverSpot", &FishScript::fishHoverSpot);
    c.field("caughtTime", &FishScript::caughtTime);
    c.field("caughtStage", &FishScript::caughtStage);
    c.field("texty", &FishScript::texty);
    c.op("Catch", &FishScript::Catch);
    c.op("GameWin", &FishScript::GameWin);
}

namespace {
constexpr float kEffectHeight = 0.01f;  // rings and splashes sit just over the surface
const tl::Quat kFlat(1, 0, 0, 0);

tl::Vec3 OnSurface(const tl::Vec3& p) {
    return {p.x, kEffectHeight, p.z};
}

// A unit step toward the goal times the distance covered; no step onto itself.
tl::Vec3 StepToward(const tl::Vec3& from, const tl::Vec3& to, float distance) {
    const tl::Vec3 d = to - from;
    const float len = glm::length(d);
    // Equal points have no direction, and dividing by len would spoil the position. The step is
    // not cut short at the goal: 0.8 covered from 0.5 away ends 0.3 beyond it.
    if (len <= 0) return from;
    return from + d / len * distance;
}
}  // namespace

void FishScript::Start() {
    // The gameplay scene keeps one angler per rod and wakes only the chosen one,
    // so a fish left without a lure takes the lure that is awake.
    if (!lure || !lure->gameObject().activeInHierarchy())
        if (auto* awake = dynamic_cast<LureScript*>(engine().findComponent("LureScript")))
            lure = &awake->transform();
    // Chasing follows lure while biting marks lureScript, so both must belong to one object; a
    // lureScript loaded with the scene is replaced here whenever there is a lure.
    if (lure) lureScript = lure->gameObject().GetComponent<LureScript>();
    // Home is wherever the fish stands when it starts, whatever startPoint was loaded.
    startPoint = transform().position();
    // Shifts the fish along its circle so that several do not swim in step; 10 seconds at 2
    // radians per second is a little over three turns.
    timeOffset = engine().random.Range(0.0f, 10.0f);
}

void FishScript::Update() {
    const float dt = engine().time.deltaTime;
    const double t = engine().time.time;
    if (aistate != FishState::Caught)
        swim(dt, t);
    else
        caught(dt);
    // Comes after the movement, so a crossing is noticed in the frame it happens. It also runs for
    // a caught fish, which needs it to leave the water.
    surfaceEffects(t);
}

void FishScript::swim(float dt, double t) {
    const tl::Vec3 last = transform().position();
    tl::Vec3 target = startPoint;
    // These are separate tests in a deliberate order, not else-ifs: a fish that starts a chase
    // also takes its first chasing step in this frame, and one that gives up already heads home.
    // Going from Return to Idle or from Bitten to Return waits for the next frame.
    if (aistate == FishState::Idle) idle(target, t);
    if (aistate == FishState::Chase) chase(target, dt);
    if (aistate == FishState::Return) goHome(target, dt);
    if (aistate == FishState::Bitten) hang(target);
    // Facing along the way to the target, as a look at (here + that way) would,
    // without asking the hierarchy for where here is twice more.
    const tl::Vec3 way = target - last;
    // With no way to go there is no direction to face, as when a fish hangs on a still lure, so
    // the old rotation stays.
    if (glm::length(way) >= 1e-6f)
        transform().setRotation(tl::LookRotation(way, tl::Vec3(0, 1, 0)));
}

void FishScript::idle(tl::Vec3& target, double t) {
    // The angle comes from the clock, not from added steps, so the frame rate does not change the
    // path: a circle of radius 1, once round in about 3.1 seconds.
    const float a = R::kCircleRate * static_cast<float>(t + timeOffset);
    target = startPoint + tl::Vec3(std::sin(a), 0, std::cos(a));
    transform().setPosition(target);
    if (!lure) return;
    const tl::Vec3 l = lure->position();
    // The distance is taken from the fish's new place on the circle, not from startPoint.
    if (tl::Distance(l, target) < R::kChaseRange && l.y < R::kLureMaxHeight) {
        aistate = FishState::Chase;
        OnChaseStarted(*this);
    }
}

void FishScript::chase(tl::Vec3& target, float dt) {
    if (!lure) {
        aistate = FishState::Return;
        // The target is still startPoint here, so goHome can take over in the same frame.
        return;
    }
    target = lure->position();
    const tl::Vec3 p = StepToward(transform().position(), target, R::kChaseSpeed * dt);
    transform().setPosition(p);
    const float d = tl::Distance(target, p);
    const bool hooked = lureScript && lureScript->bittenFish;
    // Giving up is tested before biting, so a fish 0.3 from a lure that already holds another
    // turns home instead of taking its place. A chase starts within 6 but ends only beyond 8,
    // which keeps a fish near the edge from switching back and forth.
    if (d > R::kGiveUpRange || target.y > R::kLureMaxHeight || hooked) {
        aistate = FishState::Return;
    } else if (d < R::kBiteRange) {
        aistate = FishState::Bitten;
        if (lureScript) lureScript->bittenFish = this;
        OnBite(*this);
    }
}

void FishScript::goHome(tl::Vec3& target, float dt) {
    target = startPoint;
    const tl::Vec3 p = StepToward(transform().position(), startPoint, R::kReturnSpeed * dt);
    transform().setPosition(p);
    // Being near is enough, since the idle circle itself runs 1 unit from startPoint. Until then
    // the fish ignores the lure.
    if (tl::Distance(p, startPoint) < R::kHomeRange) aistate = FishState::Idle;
}

void FishScript::hang(tl::Vec3& target) {
    if (engine().input.GetKeyDown("space")) {
        aistate = FishState::Return;
        // Frees the lure for another fish. This fish is still placed on the lure below and sets
        // off for home in the next frame.
        if (lureScript) lureScript->bittenFish = nullptr;
    }
    if (!lure) return;
    target = lure->position();
    transform().setPosition(target);
}

void FishScript::caught(float dt) {
    caughtTime += dt;
    if (fishHoverSpot) {
        tl::Transform& self = transform();
        // Moves a share of the remaining way, 7% for a frame of 0.1 s, so the glide slows as it
        // nears the spot. Both positions are local, so they match only if the fish and the spot
        // have the same parent. The cap stops a very long frame from overshooting.
        self.setLocalPosition(tl::Lerp(self.localPosition(), fishHoverSpot->localPosition(),
                                       std::min(0.7f * dt, 1.0f)));
        self.setLocalRotation(
            tl::Slerp(self.localRotation(), fishHoverSpot->localRotation(), 0.7f * dt));
    }
    if (caughtTime > 4 && caughtStage == 0) {
        caughtStage = 1;
        showNextWisdom();
    }
    if (caughtTime > 10 && caughtStage == 1) caughtStage = 2;
    if (caughtStage == 2 && animObj) {
        const tl::AnimationState* clip = animObj->state("Take 001");
        if (clip && clip->normalizedTime() >= 1) caughtStage = 3;
    }
}

void FishScript::showNextWisdom() {
    if (wisdom.empty()) return;
    // An index loaded out of range starts again at 0; the step at the end wraps, so with three
    // texts 2 is followed by 0.
    if (wisdomIndex < 0 || wisdomIndex >= static_cast<int>(wisdom.size())) wisdomIndex = 0;
    if (texty) {
        texty->Reset();
        texty->fading = false;
        texty->instant = false;
        texty->displayString = wisdom[static_cast<size_t>(wisdomIndex)];
    }
    wisdomIndex = (wisdomIndex + 1) % static_cast<int>(wisdom.size());
}

void FishScript::surfaceEffects(double t) {
    const tl::Vec3 p = transform().position();
    // A landed fish counts as out of the water at any height. The below flag lets each crossing
    // act once, and as it starts true, a fish that begins under water makes no splash on its first
    // frame.
    if (p.y > 0 || aistate == FishState::Caught) {
        if (below) {
            below = false;
            crossSurface(false);
        }
        return;
    }
    if (t > rippleTime) {
        spawnRipple(OnSurface(p), true, true);
        // The random gap keeps the rings of several fish from falling into one beat.
        rippleTime = static_cast<float>(t) + engine().random.Range(0.3f, 0.6f);
    }
    if (!below) {
        below = true;
        crossSurface(true);
    }
}

// Two rings where the fish breaks the surface; the splash is heard at the lure.
void FishScript::crossSurface(bool splashin) {
    const tl::Vec3 at = OnSurface(transform().position());
    spawnRipple(at, false, false);
    spawnRipple(at, true, false);
    tl::GameObject* splash = engine().Instantiate(splashSoundPrefab, OnSurface(lureSpot()), kFlat);
    if (!splash) return;
    if (auto* s = splash->GetComponent<SplashSoundScript>()) s->splashin = splashin;
}

void FishScript::spawnRipple(const tl::Vec3& at, bool slow, bool small) {
    tl::GameObject* ring = engine().Instantiate(ripplePrefab, at, kFlat);
    if (!ring) return;
    if (auto* r = ring->GetComponent<rippleScript>()) {
        r->slow = slow;
        r->small = small;
    }
}

tl::Vec3 FishScript::lureSpot() const {
    return lure ? lure->position() : transform().position();
}

void FishScript::Catch() {
    // Set first, so the calls that follow see a landed fish and the next Update glides instead of
    // swimming.
    aistate = FishState::Caught;
    OnCatch(*this);
    hideFirstCatchHint();
    if (camParent) transform().SetParent(camParent.get(), true);
    // The angler's rippleAndCatch tests bittenFish again for every segment of the line, so leaving
    // it set would land and count this fish more than once in one pass.
    if (lureScript) lureScript->bittenFish = nullptr;
    caughtTime = 0;
    caughtStage = 0;
    if (music) music->playMusic = true;
    const std::string& tag = gameObject().tag;
    // A bonus fish leaves the count alone, so it may earn time but brings the goal no nearer. The
    // count must rise before the text and the win test below use it.
    if (tag != R::kBonusTag) ++GameConstants::EnemyCount;
    if (R::CatchAddsTime(GameConstants::currentModeNumber, GameConstants::currentLevelNumber,
                         tag)) {
        engine().log().info("Time ad");
        GameManager::time += R::kBonusSeconds;
    }
    if (CountText)
        CountText->text = R::CountText(GameConstants::currentModeNumber, GameConstants::EnemyCount,
                                       GameConstants::TotalEnemy);
    OnLanded(*this);  // the card, and the record the results open with
    if (GameConstants::EnemyCount == GameConstants::TotalEnemy) GameWin();
    // The delay leaves the fish in the scene long enough for caught to glide it.
    engine().Destroy(&gameObject(), R::kRemoveDelay);
}

// The first fish ever landed takes the reel hints off the screen.
void FishScript::hideFirstCatchHint() {
    auto& prefs = engine().prefs;
    if (prefs.getInt(Keys::PullHock, 0) != 0) return;
    if (GameManager::instance)
        for (int entry : {1, 3, 7, 8, 5})
            SceneObjects::SetActive(GameManager::instance->arrowImages, entry, false);
    // Saved even when there is no GameManager to hide the hints on, so this runs once per set of
    // preferences.
    prefs.setInt(Keys::PullHock, 1);
}

// Checks no counts itself: Catch compares them first, and calling the registered operation wins at
// once.
void FishScript::GameWin() {
    GameConstants::Iswin = true;
    engine().scenes.LoadScene("GameOverScene");
}
