// The rod: cylinders, boxes and tori put together, one part per material so the
// renderer can colour them and the game can swing the rod.
#include "game/art/rod_model.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/detail/surface.h"
#include "platform/content/meshes.h"

namespace tl {

using detail::alongZ;
using detail::at;
using detail::placed;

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
