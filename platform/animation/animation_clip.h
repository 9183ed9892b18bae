// Keyframed motion as scene data: a clip has a name, a length, a wrap mode and tracks;
// each track moves the animated object itself (path "") or a child ("Arm/Hand") by
// keys of local position, rotation (euler degrees) and scale. Values between keys are
// interpolated linearly; before the first key and after the last the end value holds.
//
//   {"name": "Take 001", "length": 2, "wrapMode": "once",
//    "tracks": [{"path": "", "position": [{"time": 0, "value": [0, 0, 0]},
//                                          {"time": 2, "value": [0, 1, 0]}]}]}
//
// A channel with no keys is left alone. A length of 0 means "up to the last key".
#pragma once

#include <string>
#include <vector>

#include "platform/core/field_traits.h"
#include "platform/core/math.h"

namespace tl {

class Transform;

enum class WrapMode { Once, Loop, PingPong };

struct VectorKey {
    float time = 0;
    Vec3 value{0.0f};
};

struct AnimationTrack {
    std::string path;  // "" animates the object itself
    std::vector<VectorKey> position;
    std::vector<VectorKey> rotation;  // euler degrees, interpolated per component
    std::vector<VectorKey> scale;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    /// Sets the pose at `time` seconds (already wrapped) on root and its children.
    /// Tracks whose path names no child are skipped.
    void sample(float time, Transform& root) const;
    /// The last key time over all tracks.
    float lastKeyTime() const;
};

/// The value of a channel at a time: linear between keys, held outside them.
Vec3 SampleKeys(const std::vector<VectorKey>& keys, float time);
/// Clip time for a running time that has gone past the end, by wrap mode.
float WrapTime(WrapMode mode, float time, float length);
/// Checks keys are in time order and the length is usable; fails naming the field.
void ValidateClip(AnimationClip& clip, LoadContext& ctx);

// Wrap modes read as "once", "loop" or "pingpong" in data.
template <>
struct FieldTraits<WrapMode> {
    static void load(WrapMode& v, const nlohmann::json& j, LoadContext& ctx);
    static Prop get(WrapMode& v);
    static bool set(WrapMode& v, const Prop& p);
};

// Clips are records that are checked once loaded.
template <>
struct FieldTraits<AnimationClip> {
    static void load(AnimationClip& v, const nlohmann::json& j, LoadContext& ctx);
    static Prop get(AnimationClip& v);
    static bool set(AnimationClip&, const Prop&) { return false; }
};

}  // namespace tl
