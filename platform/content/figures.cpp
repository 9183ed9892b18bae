// The angler: boxes, cylinders and spheres put together, one part per material so
// the renderer can colour them and the game can swing its arms.
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/detail/surface.h"
#include "platform/content/meshes.h"

namespace tl {
using detail::at;
using detail::placed;

// Vertices are already in the figure's coordinates, not relative to their part's pivot, so
// swinging a limb means rotating about the pivot point given last in its entry.
std::vector<ColoredPart> anglerFigure(const AnglerColors& colors) {
    constexpr float hip = 0.86f, shoulder = 1.44f, legX = 0.11f, armX = 0.30f;
    std::vector<ColoredPart> parts;
    for (auto [name, side] : {std::pair{"leftLeg", 1.0f}, std::pair{"rightLeg", -1.0f}}) {
        // As tall as the hip is high and centred at half that, so the leg spans y = 0 to 0.86.
        MeshData leg = placed(box({0.17f, hip, 0.19f}), at({side * legX, 0.5f * hip, 0.0f}));
        leg.append(box({0.18f, 0.1f, 0.28f}), at({side * legX, 0.05f, 0.05f}));  // boot
        parts.push_back({name, leg, colors.trousers, {side * legX, hip, 0.0f}});
    }
    // Spans 0.85 to 1.47, overlapping the leg tops by 0.01 so that no gap shows at the waist.
    MeshData torso = placed(box({0.46f, 0.62f, 0.27f}), at({0, hip + 0.30f, 0}));
    torso.append(cylinder(0.05f, 0.08f, 8), at({0, shoulder + 0.04f, 0}));  // neck
    parts.push_back({"torso", torso, colors.jacket, {0, hip, 0}});
    for (auto [name, side] : {std::pair{"leftArm", 1.0f}, std::pair{"rightArm", -1.0f}}) {
        MeshData arm = placed(box({0.13f, 0.56f, 0.14f}), at({side * armX, shoulder - 0.3f, 0}));
        arm.append(sphere(0.065f, 5, 8), at({side * armX, shoulder - 0.62f, 0}));  // mitten
        // The pivot at 1.40 lies just under the arm's top at 1.42.
        parts.push_back({name, arm, colors.jacket, {side * armX, shoulder - 0.04f, 0}});
    }
    MeshData head = placed(sphere(0.125f, 8, 12), at({0, 1.62f, 0}));
    head.append(box({0.04f, 0.05f, 0.05f}), at({0, 1.61f, 0.125f}));  // nose: shows the facing
    parts.push_back({"head", head, colors.skin, {0, 1.5f, 0}});
    MeshData hat = placed(cylinder(0.21f, 0.02f, 16), at({0, 1.70f, 0}));
    hat.append(frustum(0.13f, 0.11f, 0.11f, 12), at({0, 1.765f, 0}));
    // Shares the head's pivot, so the same rotation given to both keeps the hat seated.
    parts.push_back({"hat", hat, colors.hat, {0, 1.5f, 0}});
    return parts;
}

}  // namespace tl
