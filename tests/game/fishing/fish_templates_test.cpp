// The fish templates as the gameplay scene uses them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/fishing/check_fish.h"
#include "game/fishing/fish_looks.h"
#include "game/fishing/fish_script.h"
#include "game/fishing/lure_script.h"
#include "game/state/game_constants.h"
#include "platform/animation/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Instantiates fish templates by name in a fresh engine and checks that the gameplay code will
// find what it needs on them. The table drives the first test: each row gives a template, its
// expected tag, and whether CheckFish and a trigger sphere must be present or must be absent. The
// other two tests use the plain "Fish" template alone, one for its wisdom lines and one for how
// FishLooks answers as a lure moves from far off to close by.
struct Kind {
    const char* name;
    const char* tag;
    bool judged;  // carries a trigger volume and the colour rule
};

const Kind kKinds[] = {
    {"Fish", "Untagged", false},        {"FishBlue", "Blue", true},
    {"FishBonus", "Bonus", true},       {"FishOtherRed", "other", true},
    {"FishOtherYellow", "other", true}, {"FishOtherGreen", "other", true},
    {"FishOtherOrange", "other", true},
};

TEST(FishTemplatesTest, EveryFishHasABodyASwimClipAndItsTag) {
    std::set<std::string> skins;
    for (const Kind& k : kKinds) {
        // GameConstants is static, so unlike the engine it is not rebuilt on each pass and has to
        // be reset by hand.
        GameConstants::ResetForTests();
        tl::Engine engine;
        tl::GameObject* go = engine.Instantiate(engine.templates.get(k.name));
        ASSERT_NE(go, nullptr) << k.name;
        EXPECT_EQ(go->tag, k.tag) << k.name;
        auto* fish = go->GetComponent<FishScript>();
        ASSERT_NE(fish, nullptr) << k.name;
        EXPECT_TRUE(fish->ripplePrefab) << k.name;
        EXPECT_TRUE(fish->splashSoundPrefab) << k.name;
        ASSERT_TRUE(fish->animObj) << k.name;
        tl::Transform* model = go->transform().Find("Model");
        ASSERT_NE(model, nullptr) << k.name;
        // The animation has to sit on the Model child itself, because the swim check below reads
        // that child's local rotation.
        EXPECT_EQ(&fish->animObj->gameObject(), &model->gameObject());
        auto* body = model->gameObject().GetComponent<tl::MeshRenderer>();
        ASSERT_NE(body, nullptr) << k.name;
        ASSERT_TRUE(body->mesh) << k.name;
        // rfind with position 0 can match only at the very start, so this is a prefix test: 0 on a
        // match, npos otherwise.
        EXPECT_EQ(body->mesh.name.rfind("mesh:fish", 0), 0u) << body->mesh.name;
        ASSERT_TRUE(body->sharedMaterial) << k.name;
        skins.insert(body->sharedMaterial.name);

        const tl::AnimationState* swim = fish->animObj->state("Take 001");
        ASSERT_NE(swim, nullptr) << k.name;
        engine.frames(3);
        const tl::Quat before = model->localRotation();
        engine.frames(12);
        EXPECT_TRUE(fish->animObj->isPlaying("Take 001")) << k.name;
        EXPECT_GT(tl::Angle(before, model->localRotation()), 1.0f) << k.name << " does not swim";
        engine.frames(60);
        // By now 3 + 12 + 60 = 75 frames have run, so the clip must have played its full length
        // within them.
        EXPECT_GE(swim->normalizedTime(), 1.0f) << "a landed fish's clip must come to an end";

        auto* check = go->GetComponent<CheckFish>();
        auto* volume = go->GetComponent<tl::SphereCollider>();
        // Compared both ways, so an unjudged fish that gains either component fails just as a
        // judged one that lacks it.
        EXPECT_EQ(check != nullptr, k.judged) << k.name;
        EXPECT_EQ(volume != nullptr, k.judged) << k.name;
        if (volume) {
            EXPECT_TRUE(volume->isTrigger) << k.name;
        }
    }
    // Seven kinds give six material names, so exactly one material is shared; a skin used by
    // mistake on another fish lowers the count.
    EXPECT_EQ(skins.size(), 6u) << "blue, gold and four wrong colours";
}

TEST(FishTemplatesTest, ADozenLinesOfWisdom) {
    tl::Engine engine;
    auto* fish = engine.Instantiate(engine.templates.get("Fish"))->GetComponent<FishScript>();
    ASSERT_EQ(fish->wisdom.size(), 12u);
    std::set<std::string> distinct(fish->wisdom.begin(), fish->wisdom.end());
    EXPECT_EQ(distinct.size(), 12u);
    for (const std::string& line : fish->wisdom) {
        EXPECT_FALSE(line.empty());
        // size() counts bytes, so a character outside ASCII uses up more than one of the 60.
        EXPECT_LE(line.size(), 60u) << "short enough to read in front of the camera: " << line;
    }
}

TEST(FishTemplatesTest, TheLooksBeatTheTailFasterAndShowTheWakeWhileChasing) {
    GameConstants::ResetForTests();
    tl::Engine engine;
    tl::GameObject* lure = engine.CreateObject("Lure");
    lure->AddComponent<LureScript>();
    lure->transform().setPosition({0, 50, 0});
    tl::GameObject* go = engine.Instantiate(engine.templates.get("Fish"));
    go->transform().setPosition({0, -1, 0});
    // With the lure some 51 units above the fish, these frames give the resting look: clip speed 1
    // and the wake hidden.
    engine.frames(2);
    auto* looks = go->GetComponent<FishLooks>();
    ASSERT_NE(looks, nullptr);
    ASSERT_TRUE(looks->model);
    ASSERT_TRUE(looks->wake);
    EXPECT_EQ(looks->model.get(), go->transform().Find("Model"));
    EXPECT_EQ(looks->wake.get(), go->transform().Find("Wake"));
    const tl::AnimationState* swim = go->GetComponent<FishScript>()->animObj->state("Take 001");
    ASSERT_NE(swim, nullptr);
    EXPECT_EQ(swim->speed, 1.0f);
    EXPECT_FALSE(looks->wake->gameObject().activeSelf());

    // About 3.04 units from where the fish was placed (3 across, 0.5 up), which is near enough to
    // start a chase.
    lure->transform().setPosition({3, -0.5f, 0});
    engine.frames(2);
    // Asserted first, since the speed and wake checks below mean nothing unless the fish is really
    // chasing.
    ASSERT_EQ(FishStateName(go->GetComponent<FishScript>()->aistate), "chase");
    EXPECT_EQ(swim->speed, looks->chaseTailRate);
    EXPECT_GT(looks->chaseTailRate, 1.0f);
    EXPECT_TRUE(looks->wake->gameObject().activeSelf());
}

}  // namespace
