/*
 * Runs the Animator, a component that plays its single clip for as long as it is enabled and has
 * no Play call in these tests. One test loads it from template data and follows the scale through
 * a loop, a pause and a resume; the other gives it no clip at all.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace tl {
namespace {

TEST(AnimatorTest, LoopsItsClipWhileEnabledAndHoldsWhenDisabled) {
    Engine engine;
    engine.templates.put("Label", R"({"name": "Label", "components": [{"type": "Animator",
        "clip": {"name": "pulse", "length": 1, "tracks": [{"scale": [
            {"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 2]}]}]}}]})");
    GameObject* label = engine.Instantiate(engine.templates.get("Label"));
    auto* animator = label->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->clip.wrapMode, WrapMode::Loop) << "an animator's clip loops by default";

    engine.frames(90);  // 1.5 s
    // 1.5 s into a 1 s loop is the pose at 0.5, a scale of 1.5.
    EXPECT_NEAR(label->transform().localScale().x, 1.5f, 1e-3f);

    animator->setEnabled(false);
    engine.frames(15);
    EXPECT_NEAR(label->transform().localScale().x, 1.5f, 1e-3f);
    animator->setEnabled(true);
    engine.frames(15);
    // Clip time stands still while disabled and goes on from there: 1.5 s plus 0.25 s gives the
    // pose at 0.75, a scale of 1.75. Had it kept running, the clip would be back at its start with
    // scale 1.
    EXPECT_NEAR(label->transform().localScale().x, 1.75f, 1e-3f);
}

TEST(AnimatorTest, WithoutAClipOnlyTheFlagMatters) {
    Engine engine;
    GameObject* go = engine.CreateObject("Text");
    // Zero is no default scale, so an animator that wrote any pose without a clip would show up
    // here.
    go->transform().setLocalScale(Vec3(0));
    auto* animator = go->AddComponent<Animator>();
    engine.frames(10);
    EXPECT_EQ(go->transform().localScale(), Vec3(0));
    animator->setEnabled(false);
    EXPECT_FALSE(animator->enabled());
    EXPECT_NE(Registry::instance().find("Animator"), nullptr);
}

}  // namespace
}  // namespace tl
