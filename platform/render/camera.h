// The eye the scene is drawn from: the active scene's first enabled camera. It looks
// along its transform's forward (+z) with +y up and +x to the right of the picture.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tl {

class Camera : public Component {
public:
    enum class Clear { Skybox, SolidColor };

    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    Clear clearFlags = Clear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  ///< when clearing to a colour or with no sky

    /// World to view space in GL's convention (the camera looks down -z there). It
    /// mirrors x compared with a right-handed look-at, which flips triangle winding.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    /// Window pixel (origin top-left) of a world point, with its distance along the view;
    /// z < 0 means behind the camera.
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};

/// View matrix of an eye at `position` turned by `rotation` (see Camera::viewMatrix).
Mat4 ViewMatrix(const Vec3& position, const Quat& rotation);

}  // namespace tl
