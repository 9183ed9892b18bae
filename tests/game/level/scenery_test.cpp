// The scenery of each mode as the rules meet it: the ground where the angler starts,
// the bed under the fish and the round hole through the ice.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace {

constexpr int kGround = 1 << 0;
constexpr int kWater = 1 << 10;

struct Probe {
    bool hit = false;
    float y = 0;
    std::string name;
};

Probe Down(tl::Engine& e, float x, float z, int mask) {
    tl::RaycastHit hit;
    Probe p;
    p.hit = tl::Physics::Raycast(e, {x, 30, z}, {0, -1, 0}, hit, 60, mask);
    if (p.hit) p.y = hit.point.y, p.name = hit.collider->gameObject().name;
    return p;
}

TEST_F(LevelTest, TheGroundMeetsEachSpawnPointWhereTheAnglerStands) {
    for (int mode : {1, 2, 4, 5, 6}) {
        play(mode, 2);
        const tl::Vec3 spawn = GameManager::instance->SpawnPoint[mode - 1]->transform().position();
        const Probe p = Down(engine, spawn.x, spawn.z, kGround);
        ASSERT_TRUE(p.hit) << "mode " << mode;
        EXPECT_NEAR(p.y, spawn.y, 0.12f) << "mode " << mode << " on " << p.name;
    }
}

TEST_F(LevelTest, TheBedLiesBelowEveryFishHomeOfTheLake) {
    play(1, 2);
    for (tl::Component* c : engine.findComponents("FishScript")) {
        const tl::Vec3 home = c->gameObject().transform().position();
        const Probe bed = Down(engine, home.x, home.z, kGround);
        ASSERT_TRUE(bed.hit) << c->gameObject().name;
        EXPECT_LT(bed.y, home.y - 0.5f) << c->gameObject().name;
    }
}

TEST_F(LevelTest, TheIceHoleIsRoundAndTheIceAroundItSolid) {
    play(4, 2);
    // Inside the hole, along and across: nothing solid above the water.
    for (auto [x, z] : {std::pair{6.0f, 10.0f}, {9.5f, 10.0f}, {6.0f, 6.5f}, {8.6f, 12.6f}}) {
        const Probe p = Down(engine, x, z, kGround);
        EXPECT_TRUE(!p.hit || p.y < 0) << x << ", " << z << " met " << p.name;
    }
    // Past the rim, where the square hole's corners were: ice.
    for (auto [x, z] : {std::pair{9.6f, 13.6f}, {2.4f, 6.4f}, {11.0f, 10.0f}, {0.0f, 3.0f}}) {
        const Probe p = Down(engine, x, z, kGround);
        ASSERT_TRUE(p.hit) << x << ", " << z;
        EXPECT_EQ(p.name, "Ice") << x << ", " << z;
        EXPECT_GT(p.y, 0.0f);
    }
}

TEST_F(LevelTest, EachPlaceHasOneSunAndItsOwnAir) {
    std::vector<tl::Vec4> fogs;
    for (int mode = 1; mode <= 6; ++mode) {
        play(mode, 2);
        EXPECT_EQ(engine.findComponents("Light").size(), 1u) << "mode " << mode;
        const tl::Color fog = tl::RenderSettings::current(engine).fogColor;
        fogs.emplace_back(fog.r, fog.g, fog.b, tl::RenderSettings::current(engine).fogDensity);
    }
    // A frozen lake is whiter and mistier than the lake, a forest greener and dimmer.
    EXPECT_GT(fogs[3].w, fogs[0].w);
    EXPECT_GT(fogs[3].b, fogs[4].b);
    EXPECT_GT(fogs[4].w, fogs[0].w);
    EXPECT_GT(fogs[4].g, fogs[4].r);
    for (size_t i = 0; i < fogs.size(); ++i)
        for (size_t j = i + 1; j < fogs.size(); ++j) EXPECT_NE(fogs[i], fogs[j]) << i << " " << j;
}

}  // namespace
