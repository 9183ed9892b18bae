/*
 * Plays keyframe clips on one object by keeping one state per entry of `clips`, in the same order.
 * Non-const lookups first call ensureStates, which rebuilds the states if the list has moved; the
 * const ones cannot rebuild and answer false or null instead. Play enables one state, and Update
 * then advances it and writes its pose to the transform. A rebuild drops time, speed and enabled,
 * and leaves pointers taken from state() dangling.
 */
#include "platform/animation/animation.h"

#include "platform/animation/clip_pool.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace tl {

void Animation::buildStates() {
    // Made for the entries of `clips`, rebuilt whenever the list may have moved; each
    // plays the engine's shared copy of its clip.
    states_.clear();
    states_.reserve(clips.size());
    ClipPool& pool = engine().service<ClipPool>();
    // The loop variable has to be a reference: its address is kept as the state's origin, and
    // statesCurrent later compares it with the entry's address.
    for (const auto& c : clips) states_.emplace_back(pool.share(c), &c);
}

bool Animation::statesCurrent() const {
    if (states_.size() != clips.size()) return false;
    for (size_t i = 0; i < clips.size(); ++i)
        if (states_[i].origin() != &clips[i]) return false;
    return true;
}

void Animation::ensureStates() {
    if (!statesCurrent()) buildStates();
}

void Animation::setClips(std::vector<AnimationClip> list) {
    clips = std::move(list);
    buildStates();
}

void Animation::Awake() {
    // A Play() on an object that has not woken yet already made the states; keep
    // them, or that play would be lost.
    ensureStates();
}

void Animation::Start() {
    if (playAutomatically) Play();
}

// A default name that matches no clip gives null rather than falling back to the first clip, and
// Play() then returns false without logging.
const AnimationClip* Animation::defaultClip() const {
    if (clips.empty()) return nullptr;
    if (clip.empty()) return &clips.front();
    for (const auto& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

bool Animation::Play() {
    const AnimationClip* c = defaultClip();
    if (!c) return false;
    return Play(c->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        engine().log().error("Animation on '" + gameObject().path() + "': no clip '" +
                             std::string(name) + "'");
        return false;
    }
    for (auto& other : states_)
        if (&other != s) {
            other.enabled = false;
            other.time = 0;
        }
    // A once clip that ran out sits at its full length with enabled false, so without this rewind
    // it would end again on the next update.
    if (!s->enabled) s->time = 0;
    s->enabled = true;
    return true;
}

void Animation::Stop() {
    ensureStates();
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    if (!statesCurrent()) return false;
    for (const auto& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

AnimationState* Animation::state(std::string_view name) {
    ensureStates();
    for (auto& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    if (!statesCurrent()) return nullptr;
    for (const auto& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

void Animation::Sample() {
    ensureStates();
    for (const auto& s : states_)
        if (s.enabled) s.clip().sample(s.clipTime(), transform());
}

void Animation::Update() {
    ensureStates();
    float dt = engine().time.deltaTime;
    for (auto& s : states_) {
        if (!s.enabled) continue;
        // With length 2, speed 1, time 1.9 and a step of 0.2, a once clip reaches 2.1, is set back
        // to 2 and disabled, and is still sampled below at 2.
        s.advance(dt);
        // Also in the frame a once clip ends, so its last pose is shown.
        s.clip().sample(s.clipTime(), transform());
    }
}

TL_REGISTER_AS(Animation, "Animation") {
    c.field("clips", &Animation::clips);
    c.field("clip", &Animation::clip);
    c.field("playAutomatically", &Animation::playAutomatically);
    // The cast picks the overload without arguments.
    c.op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

}  // namespace tl
