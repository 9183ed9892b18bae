// The line as drawn: a sagging nine-point curve kept above the ground, the lure's
// two shadows, ripples where the line cuts the water, and the landing of a fish.
#include <algorithm>

#include "game/fishing/fish_script.h"
#include "game/fishing/fisher_script.h"
#include "game/fishing/line_math.h"
#include "game/fishing/lure_script.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace {
constexpr int kGroundMask = 1 << 0;
constexpr int kWaterSurfaceMask = 1 << 10;
constexpr float kLookDown = 99;   // how far above a point the ground is looked for
constexpr float kShadowRay = 99;  // how far below the lure the ground is looked for
const tl::Vec3 kUp(0, 1, 0);
const tl::Vec3 kDown(0, -1, 0);
}  // namespace

tl::Vec3 FisherScript::pointAbove(const tl::Vec3& pointIn) {
    tl::RaycastHit hit;
    if (raycast(pointIn + kUp * kLookDown, kDown, kLookDown, kGroundMask, hit))
        return hit.point + hit.normal * 0.05f;
    return pointIn;
}

std::array<tl::Vec3, 9> FisherScript::drawLine() {
    const tl::Vec3 tip = rodEnd->position();
    const tl::Vec3 end = lure->position();
    const float slack = std::max(reel.lineLength - tl::Distance(tip, end), 0.0f);
    const tl::Vec3 v = end - tip;
    std::array<tl::Vec3, 9> p;
    p[0] = tip;
    {
        tl::PhysicsWorld::QueryBatch batch(physics());  // nothing moves between the rays
        for (int k = 1; k < kLinePoints - 1; ++k)
            p[k] = pointAbove(SaggedLinePoint(tip, v, k, slack));
    }
    p[8] = end;
    if (lineLine) {
        lineLine->setPositionCount(kLinePoints);
        for (int k = 0; k < kLinePoints; ++k) lineLine->SetPosition(k, p[k]);
    }
    return p;
}

void FisherScript::placeShadows() {
    if (!lureShadow || !lureShadow2) return;
    const tl::Vec3 at = lure->position();
    tl::Transform& upper = lureShadow->transform();
    tl::Transform& bottom = lureShadow2->transform();
    tl::RaycastHit hit;
    tl::Vec3 s;
    float bottomY;
    if (raycast(at, kDown, kShadowRay, kGroundMask, hit)) {
        upper.setForward(hit.normal);
        s = hit.point + hit.normal * 0.02f;
        bottom.setPosition(s);
        bottom.setForward(hit.normal);
        bottomY = s.y;
    } else {
        s = at - kUp * 9999.0f;
        bottom.setPosition(s);
        bottomY = s.y;
    }
    // Over water the upper shadow lies on the surface.
    if (s.y < 0 && at.y >= 0) {
        s.y = 0;
        upper.setForward(kUp);
    }
    upper.setPosition(s);
    if (shadow1Renderer) shadow1Renderer->setEnabled(s.y >= 0);
    if (shadow2Renderer) shadow2Renderer->setEnabled(bottomY <= 0);
}

void FisherScript::rippleAndCatch(const std::array<tl::Vec3, 9>& p, double t) {
    for (int k = 1; k < kLinePoints; ++k) {
        const tl::Vec3 a = p[k - 1];
        const tl::Vec3 b = p[k];
        if (CrossesSurface(a.y, b.y)) {
            const tl::Vec3 seg = b - a;
            tl::RaycastHit hit;
            const tl::Vec3 c = raycast(a, seg, glm::length(seg), kWaterSurfaceMask, hit)
                                   ? hit.point + kUp * 0.01f
                                   : tl::Vec3(b.x, 0.01f, b.z);
            // A crossing that stays put ripples every 0.3 to 0.6 s; one that moves, at once.
            if (tl::Distance(c, ripplePoints[k]) > 0.6f || t > rippleTimess[k]) {
                spawnRipple(c, true, true);
                ripplePoints[k] = c;
                rippleTimess[k] = static_cast<float>(t) + engine().random.Range(0.3f, 0.6f);
            }
        }
        if (lureScript && lureScript->bittenFish && reel.lineLength <= 2)
            lureScript->bittenFish->Catch();
    }
}
