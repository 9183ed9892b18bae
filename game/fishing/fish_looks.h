// How a fish reads on screen, apart from how it moves: its body drawn larger than
// its place in the rules (the collider, the distances and the speeds stay those of
// the fish's root), trailing its mouth so that a biting fish has the lure in its
// mouth; a quicker tail while it chases; a wake on the surface over a chasing fish.
// A landed fish shrinks back to its own size as it glides up to the camera.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace tl {
class Animation;
class Transform;
}  // namespace tl
class FishScript;

class FishLooks : public tl::Component {
public:
    tl::Ref<tl::Transform> model;  ///< the drawn body (the swim clip moves it sideways)
    tl::Ref<tl::Transform> wake;   ///< drawn on the surface while the fish chases
    float bodyLength = 0.45f;      ///< the body mesh's length at scale 1
    float readableScale = 1;       ///< the body's scale while the fish swims
    float chaseTailRate = 2.5f;    ///< the swim clip's speed while chasing

    void Start() override;
    void LateUpdate() override;

    // The body's scale now: readableScale swimming, easing to 1 once landed.
    float bodyScale() const { return scale_; }

private:
    void placeBody(bool landed, float dt);
    void placeWake(bool chasing);

    FishScript* fish_ = nullptr;
    tl::Animation* clip_ = nullptr;
    float scale_ = 1;
};
