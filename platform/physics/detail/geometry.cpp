/*
 * Solves distances, nearest points and ray or sphere hits in closed form, with no state kept
 * between calls. The simple tests carry the larger ones: a capsule is a cylinder side plus two
 * sphere tests, and the triangle sweep tries overlap, then the face, then the edges as capsules
 * around which a ray is cast. Hit results are meant to be read only when a function returns true.
 */
#include "platform/physics/detail/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tl::detail {

float BoxDistance(const Vec3& p, const Vec3& h) {
    // Each component of q is how far p lies beyond that pair of faces, negative within them. With
    // h = (1, 1, 1), p = (3, 0, 0) gives q = (2, -1, -1) and distance 2, while p = (0.5, 0, 0)
    // gives q = (-0.5, -1, -1) and -0.5, the depth below the nearest face.
    const Vec3 q = glm::abs(p) - h;
    const float outside = glm::length(glm::max(q, Vec3(0.0f)));
    const float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
    return outside + inside;
}

float CapsuleDistance(const Vec3& p, int axis, float halfSegment, float radius) {
    Vec3 onSegment(0.0f);
    // Clamping picks the nearest point of the segment, so the round caps need no case of their
    // own.
    onSegment[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
    return glm::length(p - onSegment) - radius;
}

Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Voronoi regions of the corners, then the edges, then the face.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    // d1 to d6 project p onto ab and ac as seen from each corner in turn; their signs tell which
    // region p is in.
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of corners c, b and a; one that is not positive puts
    // p on or beyond the opposite edge. For a = (0, 0, 0), b = (2, 0, 0), c = (0, 2, 0) and p =
    // (1, -1, 0), d1 = 2, d3 = -2 and vc = -8, so the answer is halfway along ab, at (1, 0, 0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

bool RayBox(const Vec3& o, const Vec3& dir, const Vec3& half, float& t, Vec3& n) {
    // A start exactly on a face has distance 0 and goes on: heading in, it hits at t = 0; heading
    // out, its entry lies behind and is refused below.
    if (BoxDistance(o, half) < 0) return false;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            // Parallel to this pair of faces, the ray is between them for its whole length or not
            // at all, and dividing by dir would be meaningless.
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float a = (-half[i] - o[i]) / dir[i];
        float b = (half[i] - o[i]) / dir[i];
        if (a > b) std::swap(a, b);
        // The ray is in the box only once it is between all three pairs of faces, so the latest
        // entry is the hit and names the face. On a tie the lower axis keeps it.
        if (a > enter) {
            enter = a;
            face = i;
        }
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    if (face < 0 || enter < 0) return false;
    t = enter;
    n = Vec3(0.0f);
    n[face] = dir[face] > 0 ? -1.0f : 1.0f;
    return true;
}

bool RaySphere(const Vec3& o, const Vec3& dir, float radius, float& t, Vec3& n) {
    const float b = glm::dot(o, dir);
    const float c = glm::dot(o, o) - radius * radius;
    if (c < 0) return false;  // inside
    // With dir of unit length the quadratic's leading factor is 1 and drops out. For radius 1, o =
    // (-3, 0, 0) and dir along +x, b = -3, c = 8 and disc = 1, so the nearer root is 3 - 1 = 2.
    const float disc = b * b - c;
    if (disc < 0) return false;
    const float hitT = -b - std::sqrt(disc);
    if (hitT < 0) return false;
    t = hitT;
    n = (o + dir * t) / radius;
    return true;
}

bool RayCapsule(const Vec3& o, const Vec3& dir, int axis, float halfSegment, float radius, float& t,
                Vec3& n) {
    if (CapsuleDistance(o, axis, halfSegment, radius) < 0) return false;
    bool found = false;
    // The side: a cylinder about the axis, between the cap centres.
    Vec3 o2 = o, d2 = dir;
    // Without the axis component this is a ray against a circle. d2 is then usually shorter than
    // 1, so the factor a must stay in the quadratic, though s is still a distance along dir.
    o2[axis] = 0;
    d2[axis] = 0;
    const float a = glm::dot(d2, d2);
    if (a > 1e-12f) {
        const float b = glm::dot(o2, d2);
        const float c = glm::dot(o2, o2) - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float s = (-b - std::sqrt(disc)) / a;
            const float along = o[axis] + dir[axis] * s;
            // The cylinder is endless in the formula; a hit past the cap centres is not on the
            // capsule and is left to the spheres.
            if (s >= 0 && along >= -halfSegment && along <= halfSegment) {
                t = s;
                n = (o2 + d2 * s) / radius;
                found = true;
            }
        }
    }
    for (float end : {-halfSegment, halfSegment}) {
        Vec3 centre(0.0f);
        centre[axis] = end;
        float s;
        Vec3 m;
        // A start inside either cap was refused at the top, so taking the smallest t over side and
        // caps gives the first contact.
        if (RaySphere(o - centre, dir, radius, s, m) && (!found || s < t)) {
            t = s;
            n = m;
            found = true;
        }
    }
    return found;
}

namespace {

// First t >= 0 where the moving point comes within radius of segment pq.
bool RayAroundSegment(const Vec3& o, const Vec3& dir, const Vec3& p, const Vec3& q, float radius,
                      float& t) {
    const Vec3 axis = q - p;
    const float len = glm::length(axis);
    // A segment shrunk to a point has no direction to divide out, and the shape around it is just
    // a sphere.
    if (len < 1e-9f) {
        Vec3 n;
        return RaySphere(o - p, dir, radius, t, n);
    }
    // Into the frame of the segment: its axis along y, from 0 to len.
    const Vec3 y = axis / len;
    const Vec3 rel = o - p;
    Vec3 o2 = rel - y * glm::dot(rel, y), d2 = dir - y * glm::dot(dir, y);
    bool found = false;
    const float a = glm::dot(d2, d2);
    if (a > 1e-12f) {
        const float b = glm::dot(o2, d2);
        const float c = glm::dot(o2, o2) - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float s = (-b - std::sqrt(disc)) / a;
            const float along = glm::dot(rel + dir * s, y);
            if (s >= 0 && along >= 0 && along <= len) {
                t = s;
                found = true;
            }
        }
    }
    for (const Vec3& end : {p, q}) {
        float s;
        Vec3 n;
        if (RaySphere(o - end, dir, radius, s, n) && (!found || s < t)) {
            t = s;
            found = true;
        }
    }
    return found;
}

bool InsideTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n) {
    // The corners must run anticlockwise seen from the side n points to. Zero counts as inside, so
    // a point on an edge is accepted.
    return glm::dot(glm::cross(b - a, p - a), n) >= 0 &&
           glm::dot(glm::cross(c - b, p - b), n) >= 0 && glm::dot(glm::cross(a - c, p - c), n) >= 0;
}

}  // namespace

bool SweepSphereTriangle(const Vec3& c, const Vec3& dir, float radius, float maxT, const Vec3& a,
                         const Vec3& b, const Vec3& cc, const Vec3& front, float& t, Vec3& point,
                         Vec3& normal) {
    const float approach = -glm::dot(front, dir);
    if (approach <= 0) return false;  // along or away from the front
    const Vec3 nearest = ClosestOnTriangle(c, a, b, cc);
    const float gap = glm::length(c - nearest);
    // This has to come before the face test, which expects the sphere to be clear of the plane.
    if (gap <= radius) {
        t = 0;
        point = nearest;
        // A centre lying on the triangle gives no direction to normalise, so the front stands in.
        normal = gap > 1e-9f ? (c - nearest) / gap : front;
        return true;
    }
    // The face: the sphere's lowest point reaches the plane inside the triangle.
    const float height = glm::dot(c - a, front);
    // Nearer to the plane than the radius, yet not touching the triangle, the sphere can only meet
    // an edge or a corner.
    if (height >= radius) {
        // The height shrinks by approach per unit travelled: from height 3 with radius 1, a
        // head-on sweep touches after 2, and one with approach 0.5 after 4.
        const float s = (height - radius) / approach;
        const Vec3 onPlane = c + dir * s - front * radius;
        if (s <= maxT && InsideTriangle(onPlane, a, b, cc, front)) {
            t = s;
            point = onPlane;
            normal = front;
            return true;
        }
    }
    // Otherwise an edge or a corner is met first, if anything.
    bool found = false;
    const Vec3 corners[3] = {a, b, cc};
    for (int i = 0; i < 3; ++i) {
        float s;
        if (RayAroundSegment(c, dir, corners[i], corners[(i + 1) % 3], radius, s) && s <= maxT &&
            (!found || s < t)) {
            t = s;
            found = true;
        }
    }
    if (!found) return false;
    const Vec3 centre = c + dir * t;
    point = ClosestOnTriangle(centre, a, b, cc);
    const Vec3 away = centre - point;
    const float len = glm::length(away);
    normal = len > 1e-9f ? away / len : front;
    return true;
}

bool ClipToBox(const Vec3& origin, const Vec3& dir, const Vec3& lo, const Vec3& hi, float& t0,
               float& t1) {
    // t0 stays negative when the origin is already inside: from 0 along +x in a box from -1 to 1
    // the range is [-1, 1], so a caller wanting only the way ahead must clamp it. Both values are
    // overwritten even when the result is false.
    t0 = -std::numeric_limits<float>::infinity();
    t1 = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - origin[i]) / dir[i];
        float b = (hi[i] - origin[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return t1 >= 0;
}

}  // namespace tl::detail
