// One ripple ring on the water: it grows and fades, then removes itself. Whoever
// spawns it sets `slow` and `small` before its first frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tl {
class MeshRenderer;
}

class rippleScript : public tl::Component {
public:
    float fade = 1;
    tl::Vec3 scaleness{0.01f, 0.01f, 0.01f};
    bool slow = false;
    bool small = false;

    void Start() override;
    void Update() override;

private:
    // Looked up once: there are dozens of rings at a time, each fading every frame.
    tl::Ref<tl::MeshRenderer> renderer_;
};
