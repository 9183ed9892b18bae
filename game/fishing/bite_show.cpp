/*
 * Runs a bite's visuals from one clock, since_: play sets it to zero and spawns the rings, Update
 * advances it, and LateUpdate turns it into a progress value for each effect. An effect runs while
 * its progress is below 1 and is at rest from 1 on, so each ends after its own time. Start must
 * record the rest poses first, because the dip and the splash are computed from them each frame
 * and never pile up.
 */
#include "game/fishing/bite_show.h"

#include <algorithm>
#include <cmath>

#include "game/effects/ripple_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"

TL_REGISTER_COMPONENT(BiteShow) {
    c.field("lureModel", &BiteShow::lureModel);
    c.field("mark", &BiteShow::mark);
    c.field("splash", &BiteShow::splash);
    c.field("line", &BiteShow::line);
    c.field("ripplePrefab", &BiteShow::ripplePrefab);
    c.field("dipDepth", &BiteShow::dipDepth);
    c.field("markPixels", &BiteShow::markPixels);
    c.op("play", &BiteShow::play);
}

namespace {
constexpr float kSurface = 0.01f;  // rings lie just over the water
constexpr float kTau = 6.2831853f;

// 0 at both ends, 1 in the middle: a dip down and back up.
float Arc(float s) {
    // Half a sine wave: 0.25 gives about 0.71 and 0.5 gives 1. The range test makes a finished
    // effect exactly 0.
    return s <= 0 || s >= 1 ? 0.0f : std::sin(s * 0.5f * kTau);
}
}  // namespace

void BiteShow::Start() {
    if (lureModel) modelRest_ = lureModel->localPosition();
    if (splash) {
        splashRest_ = splash->localScale();
        splashBody_ = splash->gameObject().GetComponent<tl::MeshRenderer>();
        splash->gameObject().SetActive(false);
    }
    if (mark) mark->gameObject().SetActive(false);
}

void BiteShow::play() {
    since_ = 0;
    ringsAt(transform().position());
}

void BiteShow::Update() {
    if (since_ >= 0) since_ += engine().time.deltaTime;
}

// Before the first bite each effect gets 1, its finished state. At 0.6 seconds after a bite the
// dip, splash and twitch are over while the mark is halfway through.
void BiteShow::LateUpdate() {
    const bool on = since_ >= 0;
    dip(on ? since_ / kDipSeconds : 1);
    showMark(on ? since_ / kMarkSeconds : 1);
    showSplash(on ? since_ / kDipSeconds : 1);
    twitch(on ? since_ / kTwitchSeconds : 1);
}

void BiteShow::dip(float s) {
    if (!lureModel) return;
    // The drawn lure is a child of the lure, so the dip is along the world's down
    // whatever way the lure is turned.
    const tl::Transform* parent = lureModel->parent();
    tl::Vec3 down(0, -dipDepth * Arc(s), 0);
    if (parent) down = parent->InverseTransformDirection(down);
    lureModel->setLocalPosition(modelRest_ + down);
}

void BiteShow::showMark(float s) {
    if (!mark) return;
    const bool shown = s < 1;
    if (mark->gameObject().activeSelf() != shown) mark->gameObject().SetActive(shown);
    if (!shown) return;
    auto* world = engine().findService<tl::RenderWorld>();
    const tl::Camera* eye = world ? world->mainCamera() : nullptr;
    const tl::Vec3 at = transform().position();
    // As tall on screen at any distance, and upright, bobbing as it pops up.
    float size = 0.3f;
    if (eye) {
        const float d = std::max(tl::Distance(eye->transform().position(), at), 0.5f);
        const float focal = 360.0f / std::tan(0.5f * eye->fieldOfView * tl::kDeg2Rad);
        // Turns pixels into world units on a 720-pixel-high view. With a 60 degree field of view
        // focal is about 624, so 44 pixels at distance 10 need a size of about 0.71.
        size = markPixels * d / focal;
    }
    // Reaches full size a sixth of the way through, 0.2 seconds after the bite.
    const float pop = std::min(s * 6.0f, 1.0f);
    mark->setPosition(at + tl::Vec3(0, size * (1.9f + 0.25f * std::sin(s * 3 * kTau)), 0));
    mark->setRotation(tl::Quat(1, 0, 0, 0));
    mark->setLocalScale(tl::Vec3(size * pop));
}

void BiteShow::showSplash(float s) {
    if (!splash) return;
    // A lure at height 0.5 or more is clear of the water, so it gets no splash, just as ringsAt
    // gives it no rings.
    const bool shown = s < 1 && transform().position().y < 0.5f;
    if (splash->gameObject().activeSelf() != shown) splash->gameObject().SetActive(shown);
    if (!shown) return;
    const tl::Vec3 at = transform().position();
    splash->setPosition({at.x, kSurface, at.z});
    splash->setRotation(tl::Quat(1, 0, 0, 0));
    const float grow = 0.4f + 1.6f * s;
    // The crown starts at full height and sinks to nothing while its width grows from 0.4 to 2
    // times the rest scale.
    splash->setLocalScale(
        {splashRest_.x * grow, splashRest_.y * Arc(0.5f + 0.5f * s), splashRest_.z * grow});
    if (splashBody_) splashBody_->material().color.a = 0.85f * (1 - s);
}

void BiteShow::twitch(float s) {
    if (!line || line->positionCount < 3) return;
    const int n = line->positionCount;
    std::vector<tl::Vec3> now(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) now[static_cast<size_t>(k)] = line->GetPosition(k);
    // A line that is not as the twitch left it was drawn again by the rules.
    if (now != lineShown_) lineBase_ = now;
    if (lineBase_.size() != now.size()) lineBase_ = now;
    // Four swings that die away from 0.12 units. At the end the amount is 0, and the loops below
    // write the base points back.
    const float amount = s < 1 ? 0.12f * (1 - s) * std::sin(s * 4 * kTau) : 0.0f;
    const tl::Vec3 a = lineBase_.front(), b = lineBase_.back();
    // Sideways is level and square to the line. A line hanging straight down gives a zero cross
    // product, which cannot be normalized, so the x axis stands in.
    tl::Vec3 side = glm::cross(b - a, tl::Vec3(0, 1, 0));
    side = glm::length(side) > 1e-5f ? glm::normalize(side) : tl::Vec3(1, 0, 0);
    lineShown_ = lineBase_;
    // The end points are left alone, so the line stays attached at both ends; the offset is
    // largest in the middle.
    for (int k = 1; k < n - 1; ++k) {
        const float along = static_cast<float>(k) / static_cast<float>(n - 1);
        lineShown_[static_cast<size_t>(k)] += side * (amount * std::sin(along * 0.5f * kTau));
    }
    for (int k = 1; k < n - 1; ++k) line->SetPosition(k, lineShown_[static_cast<size_t>(k)]);
}

void BiteShow::ringsAt(const tl::Vec3& at) {
    if (at.y > 0.5f) return;  // a bite above the water throws up none
    for (bool slow : {false, true}) {
        tl::GameObject* ring =
            engine().Instantiate(ripplePrefab, {at.x, kSurface, at.z}, tl::Quat(1, 0, 0, 0));
        if (!ring) continue;
        if (auto* r = ring->GetComponent<rippleScript>()) r->slow = slow;
    }
}
