// The angler of every rod, the walking anglers and the water effect templates load
// whole: every reference of the angler is set and each rod wears its own finish.
#include <gtest/gtest.h>

#include "game/effects/bubble_generate.h"
#include "game/effects/wave_uv_shifter.h"
#include "game/fishing/fisher_script.h"
#include "game/fishing/lure_script.h"
#include "game/fishing/mouse_look.h"
#include "platform/animation/animation.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Ties together the names that belong to one rod: the template of its playable angler, the
// template of its walking angler and the material both must show on their Blank.
struct Rod {
    const char* angler;
    const char* walker;
    const char* finish;
};
// The finish cannot be worked out from the index: the fifth rod wears "wood", not a "rod4". A new
// rod needs a row here to be covered by both tests that loop over the table.
const Rod kRods[] = {{"Angler0", "WalkingAngler0", "rod0"},
                     {"Angler1", "WalkingAngler1", "rod1"},
                     {"Angler2", "WalkingAngler2", "rod2"},
                     {"Angler3", "WalkingAngler3", "rod3"},
                     {"Angler4", "WalkingAngler4", "wood"}};

// Looks through everything captured so far, so the log must be cleared before the action under
// test or an older error will fail it.
bool NoErrors() {
    for (const auto& l : tl::Log::main().captured())
        if (l.rfind("[error]", 0) == 0) return false;
    return true;
}

TEST(AnglerTemplates, EveryRodHasACompleteAngler) {
    for (const Rod& rod : kRods) {
        // Each rod gets its own engine and an emptied log, so an error reported below belongs to
        // this rod alone. A failed ASSERT leaves the whole test, and the rods after it are then
        // not checked.
        tl::Engine engine;
        tl::Log::main().clearCaptured();
        tl::GameObject* root = engine.Instantiate(engine.templates.get(rod.angler));
        auto* fisher = root->GetComponentInChildren<FisherScript>();
        ASSERT_NE(fisher, nullptr) << rod.angler;
        EXPECT_TRUE(NoErrors()) << rod.angler;
        EXPECT_TRUE(fisher->gameObject().GetComponent<tl::CharacterController>());
        EXPECT_TRUE(fisher->camHolder->GetComponent<MouseLook>());
        EXPECT_TRUE(fisher->camHolder->GetComponent<tl::Camera>());
        EXPECT_TRUE(fisher->lure->gameObject().GetComponent<LureScript>());
        EXPECT_TRUE(fisher->lure->gameObject().GetComponent<tl::SphereCollider>()->isTrigger);
        EXPECT_EQ(fisher->steps.size(), 4u);
        EXPECT_TRUE(fisher->ripplePrefab);
        EXPECT_TRUE(fisher->splashSoundPrefab);
        // The lure, line and shadows must not ride along with the walking body.
        for (tl::Transform* t : {&*fisher->lure, &fisher->lureShadow->transform(),
                                 &fisher->lureShadow2->transform(), &fisher->lineLine->transform()})
            EXPECT_FALSE(t->IsChildOf(&fisher->transform())) << t->gameObject().name;
        tl::Transform* blank = fisher->rod->Find("Blank");
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->gameObject().GetComponent<tl::MeshRenderer>()->sharedMaterial.name,
                  rod.finish);
        // The controller reference is compared after three frames, once the script has had time to
        // run.
        engine.frames(3);
        EXPECT_EQ(fisher->cc.get(), fisher->gameObject().GetComponent<tl::CharacterController>());
    }
}

TEST(AnglerTemplates, WalkingAnglersWalkWithTheirRod) {
    for (const Rod& rod : kRods) {
        tl::Engine engine;
        tl::GameObject* root = engine.Instantiate(engine.templates.get(rod.walker));
        tl::Transform* walker = root->transform().Find("Walker");
        ASSERT_NE(walker, nullptr);
        // The walker must have moved more than 0.5 along its parent's z after 60 frames with the
        // animation still playing, so a clip that ends early or moves nothing fails.
        engine.frames(60);
        EXPECT_TRUE(root->GetComponent<tl::Animation>()->isPlaying());
        EXPECT_GT(walker->localPosition().z, 0.5f) << "walking along the bank";
        // The path steps through two levels, from the walker to its Rod and on to the Blank.
        EXPECT_EQ(walker->Find("Rod/Blank")
                      ->gameObject()
                      .GetComponent<tl::MeshRenderer>()
                      ->sharedMaterial.name,
                  rod.finish);
    }
}

TEST(AnglerTemplates, AnAnglerWithoutItsPartsSaysWhichAreMissing) {
    tl::Engine engine;
    tl::Log::main().setStderr(false);
    tl::Log::main().clearCaptured();
    // The template holds the script and nothing else, so every reference the script checks for is
    // unset.
    engine.templates.put("Bare", R"({"name": "Bare", "components": [{"type": "FisherScript"}]})");
    engine.Instantiate(engine.templates.get("Bare"));
    engine.frames(10);  // and runs without them
    // The errors are expected and were kept off the console; output is switched back on before the
    // checks. Capturing goes on either way.
    tl::Log::main().setStderr(true);
    int missing = 0;
    // The prefix includes the object's name, so only complaints about this object are counted.
    for (const auto& l : tl::Log::main().captured())
        missing += l.rfind("[error] FisherScript on Bare: ", 0) == 0;
    // There is one line for each missing reference. Adding or removing a reference that
    // FisherScript checks changes this number.
    EXPECT_EQ(missing, 19);
    EXPECT_TRUE(tl::Log::main().capturedContains("FisherScript on Bare: rodEnd is not set"));
}

TEST(AnglerTemplates, WaterEffectTemplatesLoad) {
    tl::Engine engine;
    for (const char* name : {"Ripple", "SplashSound", "Bubble", "BubbleSpot", "WaveStrip"})
        EXPECT_NE(engine.Instantiate(engine.templates.get(name)), nullptr) << name;
    engine.frames(60);
    // The lookup goes by class name and returns a general component, so the cast is right only
    // while the name and the type agree.
    auto* spot = static_cast<BubbleGenerate*>(engine.findComponent("BubbleGenerate"));
    ASSERT_NE(spot, nullptr);
    // The 60 frames give the spot time to have at least one bubble under it.
    EXPECT_GE(spot->transform().childCount(), 1);
    auto* wave = static_cast<WaveUVShifter*>(engine.findComponent("WaveUVShifter"));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->uvs.size(), 4u);
}

}  // namespace
