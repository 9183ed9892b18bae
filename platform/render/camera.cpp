/*
 * Turns a camera's transform and lens fields into view and projection matrices, and uses both to
 * place a world point on the screen. Enabling a camera adds it to the RenderWorld and disabling
 * takes it out again. The block at the end registers its fields under their quoted names.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/named_enum.h"
#include "platform/core/registry.h"
#include "platform/render/render_world.h"

namespace tl {

template <>
struct EnumNames<Camera::Clear> {
    static constexpr std::array<std::string_view, 2> names{"Skybox", "SolidColor"};
};
template <>
struct FieldTraits<Camera::Clear> : NamedEnumTraits<Camera::Clear> {};

Mat4 ViewMatrix(const Vec3& position, const Quat& rotation) {
    // The inverse of the eye's placement gives x right, y up, z forward; GL looks down
    // -z, so z is flipped. That flip is the mirror that keeps +x on the right.
    const Mat4 eye =
        glm::translate(Mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
    // For an unrotated eye at the origin, a point at z = 5 ahead ends at z = -5.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(eye);
}

Mat4 Camera::viewMatrix() const {
    return ViewMatrix(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Near and far of 0 become 0.0001 and 0.0001001: the projection divides by their difference,
    // so they must stay apart and above zero.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspective(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad,
                            std::max(aspect, 1e-4f), nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * view;
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vec2 ndc = Vec2(clip) / w;
    // Screen y runs down from the top: ndc (0, 0) on 800 x 600 gives (400, 300). The third value
    // is the depth ahead; behind the eye it is negative and x and y come out mirrored, so test it
    // first.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, -view.z};
}

void Camera::OnEnable() {
    engine().service<RenderWorld>().add(this);
}

void Camera::OnDisable() {
    if (auto* world = engine().findService<RenderWorld>()) world->remove(this);
}

TL_REGISTER_AS(Camera, "Camera") {
    c.field("fieldOfView", &Camera::fieldOfView);
    c.field("nearClipPlane", &Camera::nearClipPlane);
    c.field("farClipPlane", &Camera::farClipPlane);
    c.field("clearFlags", &Camera::clearFlags);
    c.field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace tl
