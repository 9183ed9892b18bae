// The look control in its three modes.
#include "game/fishing/mouse_look.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace {

// Feeds the two mouse axes to a MouseLook, runs one frame and reads back the local angles and
// rotationY. One unit of axis turns the view by 15 degrees. rotationY is the running pitch held
// within its limits, and it has the opposite sign to the Euler x angle.
class Look : public ::testing::Test {
protected:
    MouseLook* make(MouseLook::RotationAxes axes) {
        tl::GameObject* go = engine.CreateObject("Head");
        // Kept in a member so that a test can see the look control freeze this body's rotation.
        body = go->AddComponent<tl::Rigidbody>();
        auto* look = go->AddComponent<MouseLook>();
        look->axes = axes;
        return look;
    }
    void frame(float mx, float my) {
        engine.input.setAxis("Mouse X", mx);
        engine.input.setAxis("Mouse Y", my);
        engine.frames(1);
    }
    tl::Vec3 euler(MouseLook* l) { return l->transform().localEulerAngles(); }
    tl::Engine engine;
    tl::Rigidbody* body = nullptr;
};

// Euler angles may come back as 0 to 360, so 352.5 becomes -7.5 while 180 itself stays.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

TEST_F(Look, BothAxesTurnAndPitchWithinLimits) {
    MouseLook* look = make(MouseLook::MouseXAndY);
    frame(1, 0.5f);
    EXPECT_TRUE(body->freezeRotation);
    EXPECT_NEAR(Signed(euler(look).y), 15, 1e-3f);
    EXPECT_NEAR(look->rotationY, 7.5f, 1e-5f);
    EXPECT_NEAR(Signed(euler(look).x), -7.5f, 1e-3f);
    // 7.5 + 10 * 15 = 157.5, which is cut to 60.
    frame(1, 10);  // far past the top
    EXPECT_NEAR(Signed(euler(look).y), 30, 1e-3f);
    EXPECT_EQ(look->rotationY, 60);
    EXPECT_NEAR(Signed(euler(look).x), -60, 1e-3f);
    frame(0, -20);
    EXPECT_EQ(look->rotationY, -60);
}

TEST_F(Look, YawOnlyTurnsAboutTheUpAxis) {
    MouseLook* look = make(MouseLook::MouseX);
    look->transform().setLocalEulerAngles({10, 0, 0});
    // Yaw is 2 * 15 = 30 degrees; the vertical 5 is there to be ignored.
    frame(2, 5);
    EXPECT_EQ(look->rotationY, 0);
    // Turning about its own up keeps the tilt and adds 30 degrees of heading.
    const tl::Vec3 up = look->transform().up();
    EXPECT_NEAR(glm::dot(up, tl::QuatFromEuler({10, 0, 0}) * tl::Vec3(0, 1, 0)), 1, 1e-5f);
    const tl::Vec3 f = look->transform().forward();
    const tl::Vec3 f0 = tl::QuatFromEuler({10, 0, 0}) * tl::Vec3(0, 0, 1);
    // Forward is at right angles to the turning axis, so the angle between old and new forward is
    // the whole turn.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(f, f0))), 30, 1e-2f);
}

TEST_F(Look, PitchOnlyKeepsTheHeading) {
    MouseLook* look = make(MouseLook::MouseY);
    look->minimumY = -30;
    look->transform().setLocalEulerAngles({0, 45, 0});
    frame(3, -1);
    EXPECT_NEAR(look->rotationY, -15, 1e-5f);
    EXPECT_NEAR(Signed(euler(look).x), 15, 1e-3f);
    EXPECT_NEAR(euler(look).y, 45, 1e-3f);
    // -15 - 5 * 15 = -90, which is cut to the lower limit of -30 set above.
    frame(0, -5);
    EXPECT_EQ(look->rotationY, -30);
}

}  // namespace
