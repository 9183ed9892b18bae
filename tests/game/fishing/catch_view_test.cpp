/*
 * Checks that the view has no parent while the engine holds no camera, and that one frame after a
 * camera appears it is a child of that camera's transform, placed at the set offset and turned the
 * same way.
 */
#include "game/fishing/catch_view.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace {

TEST(CatchViewTest, RidesOnTheCameraThatDrawsOnceThereIsOne) {
    tl::Engine engine;
    tl::GameObject* view = engine.CreateObject("CatchView");
    view->transform().setPosition({5, 5, 5});
    auto* catchView = view->AddComponent<CatchView>();
    catchView->offset = {0, -0.1f, 0.2f};
    engine.frames(2);
    EXPECT_EQ(view->transform().parent(), nullptr) << "no camera yet";

    tl::GameObject* eye = engine.CreateObject("Eye");
    // The eye's position and quarter turn both differ from the view's own, so a view that kept its
    // old world pose would fail below.
    eye->transform().setPosition({1, 2, 3});
    eye->transform().setEulerAngles({0, 90, 0});
    eye->AddComponent<tl::Camera>();
    engine.frames(1);
    ASSERT_EQ(view->transform().parent(), &eye->transform());
    EXPECT_NEAR(tl::Distance(view->transform().localPosition(), catchView->offset), 0, 1e-5f);
    EXPECT_NEAR(tl::Angle(view->transform().rotation(), eye->transform().rotation()), 0, 0.01f);

    // The camera turns: the view goes with it, in front of it.
    eye->transform().setEulerAngles({0, 0, 0});
    engine.frames(1);
    // TransformPoint turns the offset with the camera, so this is the world point the child should
    // have followed to.
    const tl::Vec3 ahead = eye->transform().TransformPoint(catchView->offset);
    EXPECT_NEAR(tl::Distance(view->transform().position(), ahead), 0, 1e-5f);
}

}  // namespace
