/*
 * Steps a character controller through two small scenes, walking in one and having a box put
 * beside it in the other, and prints its position by frame for reading by eye.
 */
#include <gtest/gtest.h>
#include "tests/platform/physics/physics_fixture.h"
namespace tl::test {
TEST(Debug, HighLedge) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {-1, 0, -10});
    go->GetComponent<Walker>()->walk = {-2, 0, 0};
    auto* cc = go->GetComponent<CharacterController>();
    for (int i = 0; i < 60; ++i) {
        scene.engine.frames(1);
        Vec3 p = go->transform().position();
        if (p.x < -2.3f) printf("%d x=%.4f y=%.4f flags=%u\n", i, p.x, p.y, cc->collisionFlags());
    }
}
TEST(Debug, Pushed) {
    PhysicsScene scene;
    GameObject* go = scene.controller("Angler", {0, 0, 0});
    scene.run(0.2f);
    Vec3 p = go->transform().position();
    printf("before x=%.4f y=%.4f\n", p.x, p.y);
    // The near face is at x 0.9 - 0.5 = 0.4, close beside the controller standing at 0.
    scene.box("Crate", {0.9f, 1, 0}, {1, 2, 1});
    for (int i = 0; i < 6; ++i) {
        scene.engine.frames(1);
        p = go->transform().position();
        printf("x=%.4f y=%.4f\n", p.x, p.y);
    }
}
}
