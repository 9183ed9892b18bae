/*
 * Loads, checks and evaluates keyframe clips. A clip is filled through its registered fields, then
 * ValidateClip checks the key order and fills in a length of 0; lastKeyTime and SampleKeys depend
 * on that order. To show a pose, a caller folds its running time with WrapTime and passes the
 * result to sample, which finds each track's target and sets the channels that have keys.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/transform.h"

namespace tl {

Vec3 SampleKeys(const std::vector<VectorKey>& keys, float time) {
    if (keys.empty()) return Vec3(0.0f);
    // Written so that NaN, which compares false with every key, holds the first key
    // instead of searching past the last.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave a time strictly between the first and last key, so next is
    // neither begin nor end and next - 1 exists. With keys at 0 and 2, time 0.5 gives a span of 2
    // and f = 0.25. Of two keys sharing a time, the later one applies from that time on, which
    // makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const VectorKey& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * f;
}

float WrapTime(WrapMode mode, float time, float length) {
    // Also keeps a zero length out of fmod, which would give NaN.
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Once:
            return std::clamp(time, 0.0f, length);
        // fmod keeps the sign of the time: at length 2, a time of -0.5 stays -0.5 and is lifted to
        // 1.5. A time of exactly 2 gives 0.
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        // A full pass is there and back, 2 * length: at length 2, time 3 gives 4 - 3 = 1, on the
        // way back.
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2 * length);
            if (t < 0) t += 2 * length;
            return t <= length ? t : 2 * length - t;
        }
    }
    return 0;
}

// Looks only at the last key of each channel, which is the latest one when keys are in order;
// without keys the result is 0.
float AnimationClip::lastKeyTime() const {
    float last = 0;
    for (const auto& tr : tracks)
        for (const auto* keys : {&tr.position, &tr.rotation, &tr.scale})
            if (!keys->empty()) last = std::max(last, keys->back().time);
    return last;
}

void AnimationClip::sample(float time, Transform& root) const {
    for (const auto& tr : tracks) {
        Transform* target = tr.path.empty() ? &root : root.Find(tr.path);
        if (!target) continue;
        if (!tr.position.empty()) target->setLocalPosition(SampleKeys(tr.position, time));
        // Angles are interpolated as plain numbers before the conversion: halfway from 350 to 10
        // degrees is 180, not 0.
        if (!tr.rotation.empty())
            target->setLocalRotation(QuatFromEuler(SampleKeys(tr.rotation, time)));
        if (!tr.scale.empty()) target->setLocalScale(SampleKeys(tr.scale, time));
    }
}

// The track's name for an error is spelt out only for an error: every clip of
// every scene passes through here at each load.
static void CheckOrder(const std::vector<VectorKey>& keys, const AnimationClip& clip, size_t track,
                       const char* channel, LoadContext& ctx) {
    const auto fail = [&](const std::string& problem) {
        ctx.fail("clip '" + clip.name + "' track " + std::to_string(track) + " " + channel + ": " +
                 problem);
    };
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time)
            fail("key " + std::to_string(i) + " is earlier than the one before");
    // With keys in order the first is the earliest, so one test covers the whole channel.
    if (!keys.empty() && keys.front().time < 0) fail("negative key time");
}

void ValidateClip(AnimationClip& clip, LoadContext& ctx) {
    if (clip.length < 0) ctx.fail("clip '" + clip.name + "': negative length");
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const auto& tr = clip.tracks[i];
        CheckOrder(tr.position, clip, i, "position", ctx);
        CheckOrder(tr.rotation, clip, i, "rotation", ctx);
        CheckOrder(tr.scale, clip, i, "scale", ctx);
    }
    // Comes after the order checks because lastKeyTime relies on the order. A clip without keys
    // stays at 0, which WrapTime maps to time 0.
    if (clip.length == 0) clip.length = clip.lastKeyTime();
}

void FieldTraits<WrapMode>::load(WrapMode& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i < 0 || i > 2) ctx.fail("wrap mode out of range (0 once, 1 loop, 2 pingpong)");
        // The numbers follow the order of the enumerators, so reordering WrapMode would change
        // what numeric data means.
        v = static_cast<WrapMode>(i);
        return;
    }
    if (!j.is_string()) ctx.fail("expected a wrap mode: \"once\", \"loop\" or \"pingpong\"");
    std::string s = j.get<std::string>();
    if (s == "once")
        v = WrapMode::Once;
    else if (s == "loop")
        v = WrapMode::Loop;
    else if (s == "pingpong")
        v = WrapMode::PingPong;
    else
        ctx.fail("unknown wrap mode '" + s + "' (once, loop or pingpong)");
}

Prop FieldTraits<WrapMode>::get(WrapMode& v) {
    switch (v) {
        case WrapMode::Loop:
            return {std::string("loop")};
        case WrapMode::PingPong:
            return {std::string("pingpong")};
        default:
            return {std::string("once")};
    }
}

// Takes the words only, not the numbers that load accepts; an unknown word returns false and
// leaves v as it was.
bool FieldTraits<WrapMode>::set(WrapMode& v, const Prop& p) {
    auto* s = std::get_if<std::string>(&p.v);
    if (!s) return false;
    if (*s == "once") return v = WrapMode::Once, true;
    if (*s == "loop") return v = WrapMode::Loop, true;
    if (*s == "pingpong") return v = WrapMode::PingPong, true;
    return false;
}

void FieldTraits<AnimationClip>::load(AnimationClip& v, const nlohmann::json& j, LoadContext& ctx) {
    const ClassInfo* cls = RecordClass(typeid(AnimationClip));
    LoadRecord(&v, *cls, j, ctx);
    ValidateClip(v, ctx);
}

Prop FieldTraits<AnimationClip>::get(AnimationClip& v) {
    return {RecordView{&v, RecordClass(typeid(AnimationClip))}};
}

TL_REGISTER_AS(VectorKey, "AnimationKey") {
    c.field("time", &VectorKey::time);
    c.field("value", &VectorKey::value);
}

TL_REGISTER_RECORD(AnimationTrack) {
    c.field("path", &AnimationTrack::path);
    c.field("position", &AnimationTrack::position);
    c.field("rotation", &AnimationTrack::rotation);
    c.field("scale", &AnimationTrack::scale);
}

TL_REGISTER_RECORD(AnimationClip) {
    c.field("name", &AnimationClip::name);
    c.field("length", &AnimationClip::length);
    c.field("wrapMode", &AnimationClip::wrapMode);
    c.field("tracks", &AnimationClip::tracks);
}

}  // namespace tl
