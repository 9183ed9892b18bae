// The angler and the rod: boxes, cylinders and spheres put together, one part per
// material so the renderer can colour them and the game can swing arms and rod.
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/detail/surface.h"
#include "platform/content/meshes.h"

namespace tl {
namespace {

glm::mat4 at(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

// Lays a y-axis primitive along +z.
glm::mat4 alongZ(glm::vec3 p) {
    return glm::rotate(at(p), glm::half_pi<float>(), glm::vec3(1, 0, 0));
}

MeshData placed(const MeshData& m, const glm::mat4& where) {
    MeshData out;
    out.append(m, where);
    return out;
}

}  // namespace

std::vector<ColoredPart> anglerFigure(const AnglerColors& colors) {
    constexpr float hip = 0.86f, shoulder = 1.44f, legX = 0.11f, armX = 0.30f;
    std::vector<ColoredPart> parts;
    for (auto [name, side] : {std::pair{"leftLeg", 1.0f}, std::pair{"rightLeg", -1.0f}}) {
        MeshData leg = placed(box({0.17f, hip, 0.19f}), at({side * legX, 0.5f * hip, 0.0f}));
        leg.append(box({0.18f, 0.1f, 0.28f}), at({side * legX, 0.05f, 0.05f}));  // boot
        parts.push_back({name, leg, colors.trousers, {side * legX, hip, 0.0f}});
    }
    MeshData torso = placed(box({0.46f, 0.62f, 0.27f}), at({0, hip + 0.30f, 0}));
    torso.append(cylinder(0.05f, 0.08f, 8), at({0, shoulder + 0.04f, 0}));  // neck
    parts.push_back({"torso", torso, colors.jacket, {0, hip, 0}});
    for (auto [name, side] : {std::pair{"leftArm", 1.0f}, std::pair{"rightArm", -1.0f}}) {
        MeshData arm = placed(box({0.13f, 0.56f, 0.14f}), at({side * armX, shoulder - 0.3f, 0}));
        arm.append(sphere(0.065f, 5, 8), at({side * armX, shoulder - 0.62f, 0}));  // mitten
        parts.push_back({name, arm, colors.jacket, {side * armX, shoulder - 0.04f, 0}});
    }
    MeshData head = placed(sphere(0.125f, 8, 12), at({0, 1.62f, 0}));
    head.append(box({0.04f, 0.05f, 0.05f}), at({0, 1.61f, 0.125f}));  // nose: shows the facing
    parts.push_back({"head", head, colors.skin, {0, 1.5f, 0}});
    MeshData hat = placed(cylinder(0.21f, 0.02f, 16), at({0, 1.70f, 0}));
    hat.append(frustum(0.13f, 0.11f, 0.11f, 12), at({0, 1.765f, 0}));
    parts.push_back({"hat", hat, colors.hat, {0, 1.5f, 0}});
    return parts;
}

RodModel rod(float length) {
    RodModel model;
    constexpr float butt = 0.013f, tipRadius = 0.0035f, reelZ = 0.36f;
    model.parts.push_back(
        {"blank",
         placed(frustum(butt, tipRadius, length, 8), alongZ({0, 0, 0.5f * length})),
         {0.15f, 0.17f, 0.2f, 1.0f},
         {}});
    MeshData handle = placed(cylinder(0.019f, 0.30f, 10), alongZ({0, 0, 0.15f}));
    handle.append(cylinder(0.017f, 0.14f, 10), alongZ({0, 0, reelZ + 0.12f}));
    model.parts.push_back({"handle", handle, {0.74f, 0.57f, 0.38f, 1.0f}, {}});

    // A spinning reel: foot, body, spool facing the tip, crank on the left.
    MeshData reel = placed(box({0.012f, 0.05f, 0.02f}), at({0, -0.04f, reelZ}));
    reel.append(cylinder(0.028f, 0.045f, 12), alongZ({0, -0.085f, reelZ}));
    reel.append(cylinder(0.022f, 0.03f, 12), alongZ({0, -0.085f, reelZ + 0.036f}));
    reel.append(box({0.05f, 0.008f, 0.008f}), at({0.045f, -0.085f, reelZ}));
    reel.append(cylinder(0.008f, 0.02f, 6), at({0.07f, -0.075f, reelZ}));
    model.parts.push_back({"reel", reel, {0.3f, 0.32f, 0.36f, 1.0f}, {0, -0.085f, reelZ}});
    model.reel = {0, -0.085f, reelZ + 0.036f};

    // Guides shrink towards the tip; they hang under the blank, on the reel's side.
    MeshData guides;
    for (int k = 0; k < 5; ++k) {
        const float t = 0.3f + 0.17f * k;
        const float z = t * length;
        const float blank = butt + (tipRadius - butt) * t;
        const float r = 0.014f * (1.0f - 0.7f * t);
        glm::mat4 where =
            glm::rotate(at({0, -blank - r - 0.006f, z}), glm::half_pi<float>(), glm::vec3(1, 0, 0));
        guides.append(torus(r, 0.0018f, 8, 4), where);
        guides.append(box({0.002f, 0.008f, 0.004f}), at({0, -blank - 0.004f, z}));
    }
    guides.append(torus(0.004f, 0.0015f, 8, 4),
                  glm::rotate(at({0, 0, length}), glm::half_pi<float>(), glm::vec3(1, 0, 0)));
    model.parts.push_back({"guides", guides, {0.75f, 0.75f, 0.78f, 1.0f}, {}});
    model.tip = {0, 0, length};
    return model;
}

}  // namespace tl
