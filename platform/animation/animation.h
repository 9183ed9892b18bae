// The animation player: named clips on an object, one playing at a time, sampled
// every frame in game time (a time scale of 0 freezes it). Replacing the clips
// resets every state. The clips are read when the states are made (on waking, at the
// first Play, after a replacement), so a clip is changed by replacing the list with
// setClips; a list assigned to `clips` directly is seen only when its storage moves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_state.h"
#include "platform/core/component.h"

namespace tl {

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string clip;               // the default clip's name; empty: the first clip
    bool playAutomatically = true;  // plays the default clip when the object starts

    /// Replaces the clips; every state starts afresh, stopped.
    void setClips(std::vector<AnimationClip> list);
    /// Plays the default clip. False when there is none.
    bool Play();
    /// Plays the named clip and stops the others. A clip already playing goes on
    /// where it is; a finished or stopped one starts over. False for an unknown name.
    bool Play(std::string_view name);
    /// Stops every clip and rewinds it; the pose stays where it is.
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    /// The state of a clip, or null when there is no clip of that name.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    /// Shows the pose of every playing clip now (Update does this each frame).
    void Sample();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // States point at the clips; a replaced clip list gets fresh states.
    void buildStates();
    bool statesCurrent() const;
    void ensureStates();
    const AnimationClip* defaultClip() const;

    std::vector<AnimationState> states_;
};

}  // namespace tl
