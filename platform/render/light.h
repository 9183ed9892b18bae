// A directional light, like the sun: it shines along its transform's forward.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tl {

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;

    /// The way the light travels (the transform's forward), unit length.
    Vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tl
