#include "game/fishing/fish_looks.h"

#include <algorithm>
#include <cmath>

#include "game/fishing/fish_script.h"
#include "platform/animation/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"

TL_REGISTER_COMPONENT(FishLooks) {
    c.field("model", &FishLooks::model);
    c.field("wake", &FishLooks::wake);
    c.field("bodyLength", &FishLooks::bodyLength);
    c.field("readableScale", &FishLooks::readableScale);
    c.field("chaseTailRate", &FishLooks::chaseTailRate);
}

namespace {
constexpr float kWakeHeight = 0.012f;  // just over the ripples, which lie at 0.01
constexpr float kMouthAhead = 0.45f;   // of the growth: the mouth stays near the root
constexpr float kShrinkRate = 2.0f;    // per second, of the way back to scale 1
}  // namespace

void FishLooks::Start() {
    fish_ = gameObject().GetComponent<FishScript>();
    if (model) clip_ = model->gameObject().GetComponent<tl::Animation>();
    scale_ = std::max(readableScale, 0.0f);
    LateUpdate();
}

void FishLooks::LateUpdate() {
    if (!fish_) return;
    const float dt = engine().time.deltaTime;
    const FishState state = fish_->aistate;
    placeBody(state == FishState::Caught, dt);
    const bool chasing = state == FishState::Chase;
    if (clip_)
        if (tl::AnimationState* swim = clip_->state("Take 001"))
            swim->speed = chasing ? chaseTailRate : 1.0f;
    placeWake(chasing && transform().position().y < 0);
}

void FishLooks::placeBody(bool landed, float dt) {
    if (landed) scale_ += (1.0f - scale_) * std::min(kShrinkRate * dt, 1.0f);
    if (!model) return;
    model->setLocalScale(tl::Vec3(scale_));
    // The swim clip sways the body sideways only; the way back is the look's own,
    // and it goes as the body shrinks, so a landed fish ends centred on its spot.
    tl::Vec3 p = model->localPosition();
    p.z = -kMouthAhead * bodyLength * (scale_ - 1.0f);
    model->setLocalPosition(p);
}

void FishLooks::placeWake(bool chasing) {
    if (!wake) return;
    tl::GameObject& w = wake->gameObject();
    if (w.activeSelf() != chasing) w.SetActive(chasing);
    if (!chasing) return;
    const tl::Vec3 at = transform().position();
    tl::Vec3 heading = transform().forward();
    heading.y = 0;
    wake->setPosition({at.x, kWakeHeight, at.z});
    if (glm::length(heading) > 1e-4f)
        wake->setRotation(tl::LookRotation(glm::normalize(heading), tl::Vec3(0, 1, 0)));
    wake->setLocalScale(tl::Vec3(scale_ * bodyLength * 2.0f));
}
