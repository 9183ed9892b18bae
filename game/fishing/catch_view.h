// The spot in front of the drawing camera where a landed fish is shown, with the
// line of wisdom above it. The gameplay scene has one angler (and camera) per rod
// and wakes only the chosen one, so the view finds that camera and rides on it
// instead of being built into every angler.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class CatchView : public tl::Component {
public:
    tl::Vec3 offset{0.0f};  ///< local position under the camera

    void LateUpdate() override;
    // Moves under the camera that draws now, when it is not there already.
    void follow();
};
