/*
 * Converts between Euler degrees and quaternions, and steps positions, numbers and rotations
 * towards a target. The two Euler functions share one convention, y * x * z with +Z forward, so a
 * change of order in one must be made in the other. The step helpers return the target itself once
 * it is within reach, so they never overshoot.
 */
#include "platform/core/math.h"

#include <cmath>

namespace tl {

Quat QuatFromEuler(const Vec3& d) {
    Quat y = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat x = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat z = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return y * x * z;
}

// -30 gives 330. Adding 360 to a tiny negative angle can round to 360 itself, so the top of the
// range snaps to 0.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9999f) a = 0;
    return a;
}

Vec3 EulerFromQuat(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Matrix of y * x * z; pitch comes from the forward vector's height.
    glm::mat3 m = glm::mat3_cast(q);
    Vec3 f = m[2];  // forward column
    Vec3 u = m[1];
    float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float yaw, roll;
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        Vec3 r = m[0];
        roll = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: fold roll into yaw.
        yaw = std::atan2(-m[0].z, m[0].x);
        // At pitch 90 only yaw minus roll can be recovered: yaw 30 with roll 10 reads back as yaw
        // 20, roll 0.
        roll = 0;
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // An up parallel to forward gives no right axis, so world Z stands in for it, then plain X
    // when forward lies along Z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap stops rounding from
    // handing acos a value above 1, which would give NaN.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, this is a slerp by one third.
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace tl
