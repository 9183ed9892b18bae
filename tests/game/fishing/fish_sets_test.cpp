// The fish of the real gameplay scene, level by level: enough fish that count for
// the target, bonus fish where a bonus catch earns time, every fish in open water
// and out of reach of the lure that hangs at the rod tip before the first cast, and
// every fish drawn large enough to read from where the angler starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/fishing/fish_looks.h"
#include "game/fishing/fish_rules.h"
#include "game/fishing/fish_script.h"
#include "game/fishing/fisher_script.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"

namespace {

struct Level {
    int mode, level;
};

struct Play {
    std::vector<FishScript*> fish;
    tl::Vec3 hangingLure{0.0f};
    float waterX0 = 0, waterX1 = 0, waterZ0 = 0, waterZ1 = 0;
};

class FishSetsTest : public ::testing::Test {
protected:
    // One engine for the suite: the scene's meshes and textures are made once.
    static void SetUpTestSuite() { shared = new tl::Engine(); }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    static inline tl::Engine* shared = nullptr;

    void SetUp() override {
        GameConstants::ResetForTests();
        GameManager::time = 0;
        tl::Log::main().setStderr(false);
    }
    void TearDown() override {
        tl::Log::main().setStderr(true);
        GameConstants::ResetForTests();
    }

    // Loads the level as the menu leaves it and lets the lure settle at the tip.
    Play play(tl::Engine& engine, Level l) {
        engine.scenes.loadBuildOrder();
        engine.prefs.setInt(Keys::Mode, l.mode);
        if (l.mode <= 5)
            engine.prefs.setInt(Keys::LevelOfMode[static_cast<size_t>(l.mode - 1)], l.level);
        engine.prefs.setInt(Keys::SelectRod, (l.mode + l.level) % 5);
        engine.scenes.loadNow("GamePlay");
        engine.frames(30);
        Play p;
        for (int i = 0; auto* c = engine.findComponent("FishScript", i); ++i)
            p.fish.push_back(static_cast<FishScript*>(c));
        if (auto* f = static_cast<FisherScript*>(engine.findComponent("FisherScript")))
            p.hangingLure = f->lure->position();
        GameManager* gm = GameManager::instance.get();
        if (gm && gm->Levels.size() >= static_cast<size_t>(l.mode)) {
            tl::Transform* water =
                gm->Levels[static_cast<size_t>(l.mode - 1)]->transform().Find("Water");
            if (water) {
                const tl::Vec3 c = water->position(), half = water->localScale() * 5.0f;
                p.waterX0 = c.x - half.x, p.waterX1 = c.x + half.x;
                p.waterZ0 = c.z - half.z, p.waterZ1 = c.z + half.z;
            }
        }
        return p;
    }

    static bool counts(const FishScript* f) {
        const std::string& tag = f->gameObject().tag;
        return tag != FishRules::kBonusTag && tag != FishRules::kWrongTag;
    }
};

std::string Where(Level l) {
    return "mode " + std::to_string(l.mode) + " level " + std::to_string(l.level);
}

// One load per mode; the other levels of the mode are set up again by the mode's
// own handler, with the extra sets of the last level put away first.
void Relevel(GameManager& gm, int mode, int level) {
    for (auto* list : {&gm.BoatFishesLevel, &gm.ColorFishes})
        for (auto& set : *list)
            if (set) set->SetActive(false);
    GameConstants::currentLevelNumber = level;
    switch (mode) {
        case 1:
            gm.ModeHandlingSimple();
            break;
        case 2:
            gm.ModeHandlingStream();
            break;
        case 3:
            gm.ModeHandlingBoat();
            break;
        case 4:
            gm.ModeHandlingSnow();
            break;
        case 5:
            gm.ModeHandlingForest();
            break;
        default:
            break;
    }
}

std::vector<FishScript*> ActiveFish(GameManager& gm, int mode) {
    std::vector<FishScript*> out;
    std::vector<tl::Ref<tl::GameObject>> sets = {gm.FishesMode[static_cast<size_t>(mode - 1)]};
    for (auto* list : {&gm.BoatFishesLevel, &gm.ColorFishes})
        for (auto& set : *list)
            if (set && set->activeInHierarchy()) sets.push_back(set);
    for (auto& set : sets) set->GetComponentsInChildren(out);
    return out;
}

void ExpectInOpenWater(const Play& p, const std::vector<FishScript*>& fish,
                       const std::string& where) {
    for (const FishScript* f : fish) {
        const std::string who = where + " " + f->gameObject().path();
        // A fish that has swum holds its home; one never woken stands on it.
        const tl::Vec3 home = f->started() ? f->startPoint : f->transform().position();
        EXPECT_LE(home.y, -0.8f) << who << " swims under the surface";
        EXPECT_GE(home.y, -2.5f) << who << " swims above the bed";
        EXPECT_GT(home.x - 1.6f, p.waterX0) << who;
        EXPECT_LT(home.x + 1.6f, p.waterX1) << who;
        EXPECT_GT(home.z - 1.6f, p.waterZ0) << who;
        EXPECT_LT(home.z + 1.6f, p.waterZ1) << who;
        EXPECT_GE(tl::Distance(home, p.hangingLure), 7.0f) << who;
    }
}

TEST_F(FishSetsTest, EveryLevelHasFishEnoughInOpenWaterAndNoneNearTheHangingLure) {
    for (int mode = 1; mode <= 6; ++mode) {
        GameConstants::ResetForTests();
        tl::Engine& engine = *shared;
        const Play p = play(engine, {mode, 1});
        ASSERT_EQ(engine.scenes.activeScene()->name(), "GamePlay") << mode;
        GameManager& gm = *GameManager::instance;
        for (FishScript* f : p.fish)
            EXPECT_EQ(FishStateName(f->aistate), "idle")
                << f->gameObject().path() << " before any cast";
        for (int level = 1; level <= (mode == 6 ? 1 : 20); ++level) {
            const Level l{mode, level};
            const std::string where = Where(l);
            if (mode != 6) Relevel(gm, mode, level);
            const std::vector<FishScript*> fish = ActiveFish(gm, mode);
            const int counting = static_cast<int>(std::count_if(fish.begin(), fish.end(), counts));
            if (mode == 6) {
                EXPECT_GE(counting, 12) << "a good 90 seconds of fishing";
            } else {
                EXPECT_GT(GameConstants::TotalEnemy, 0) << where;
                EXPECT_GE(counting, GameConstants::TotalEnemy) << where;
            }
            ExpectInOpenWater(p, fish, where);
        }
        if (mode == 4) {  // the urgent call's shoal comes up in the hole mid-level
            std::vector<FishScript*> shoal;
            gm.ColorFishes[2]->GetComponentsInChildren(shoal, true);
            EXPECT_FALSE(shoal.empty());
            ExpectInOpenWater(p, shoal, "snow urgent call");
        }
    }
}

// The drawn body's length in the world, nose to tail, from its mesh and placement.
float BodyLength(const FishScript& f) {
    const auto* looks = f.gameObject().GetComponent<FishLooks>();
    if (!looks || !looks->model) return 0;
    const auto* body = looks->model->gameObject().GetComponent<tl::MeshRenderer>();
    if (!body || !body->mesh) return 0;
    const tl::Bounds b = body->mesh->bounds();
    const tl::Transform& m = *looks->model;
    return tl::Distance(m.TransformPoint({0, 0, b.min.z}), m.TransformPoint({0, 0, b.max.z}));
}

float Median(std::vector<float> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5f * (v[n / 2 - 1] + v[n / 2]);
}

TEST_F(FishSetsTest, EveryLevelsFishAreFortyPixelsLongAtTheMedianDistanceOfTheirHomes) {
    constexpr float kScreenHeight = 720;
    constexpr float kReadable = 40;
    for (int mode = 1; mode <= 6; ++mode) {
        GameConstants::ResetForTests();
        tl::Engine& engine = *shared;
        play(engine, {mode, 1});
        GameManager& gm = *GameManager::instance;
        const tl::Camera* eye = engine.service<tl::RenderWorld>().mainCamera();
        ASSERT_NE(eye, nullptr) << mode;
        const tl::Vec3 from = eye->transform().position();
        // Pixels per world unit across the view at distance 1; a point off the view's
        // axis is nearer in depth than in distance, so this is the least it draws.
        const float focal = 0.5f * kScreenHeight / std::tan(0.5f * eye->fieldOfView * tl::kDeg2Rad);
        for (int level = 1; level <= (mode == 6 ? 1 : 20); ++level) {
            if (mode != 6) Relevel(gm, mode, level);
            engine.frames(1);  // a set just woken puts on its looks
            std::vector<FishScript*> fish = ActiveFish(gm, mode);
            ASSERT_FALSE(fish.empty());
            std::vector<float> distances;
            for (const FishScript* f : fish) {
                const tl::Vec3 home = f->started() ? f->startPoint : f->transform().position();
                distances.push_back(tl::Distance(home, from));
            }
            const float median = Median(distances);
            for (const FishScript* f : fish) {
                const float px = BodyLength(*f) * focal / median;
                EXPECT_GE(px, kReadable)
                    << Where({mode, level}) << " " << f->gameObject().path() << " at " << median;
                // Only the looks grow: the fish itself keeps its size.
                EXPECT_EQ(f->transform().localScale(), tl::Vec3(1.0f)) << f->gameObject().path();
            }
        }
    }
}

TEST_F(FishSetsTest, BonusFishWhereABonusCatchEarnsTime) {
    const Level levels[] = {{2, 6}, {2, 18}, {3, 7}, {3, 17}, {3, 19}, {4, 17}, {5, 8}, {5, 20}};
    for (int mode = 2; mode <= 5; ++mode) {
        GameConstants::ResetForTests();
        tl::Engine& engine = *shared;
        play(engine, {mode, 1});
        GameManager& gm = *GameManager::instance;
        for (Level l : levels) {
            if (l.mode != mode) continue;
            ASSERT_TRUE(FishRules::CatchAddsTime(l.mode, l.level, FishRules::kBonusTag));
            Relevel(gm, l.mode, l.level);
            const std::vector<FishScript*> fish = ActiveFish(gm, mode);
            const auto bonus = std::count_if(fish.begin(), fish.end(), [](const FishScript* f) {
                return f->gameObject().CompareTag(FishRules::kBonusTag);
            });
            EXPECT_GE(bonus, 1) << Where(l);
        }
    }
}

TEST_F(FishSetsTest, ColourSetsHoldBlueFishAndTheirRuleWhereverTheyAreUsed) {
    tl::Engine& engine = *shared;
    play(engine, {4, 12});
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    for (size_t i : {0u, 2u, 3u, 4u}) {
        std::vector<FishScript*> fish;
        gm->ColorFishes[i]->GetComponentsInChildren(fish, true);
        const auto blue = std::count_if(fish.begin(), fish.end(), [](const FishScript* f) {
            return f->gameObject().CompareTag(FishRules::kRightTag);
        });
        EXPECT_GE(blue, 3) << "colour set " << i;
    }
    for (size_t i = 0; i < 6; ++i) {
        std::vector<FishScript*> fish;
        gm->FishesMode[i]->GetComponentsInChildren(fish, true);
        EXPECT_FALSE(fish.empty()) << "base set " << i;
        for (const FishScript* f : fish)
            EXPECT_EQ(f->gameObject().tag, "Untagged") << "base sets hold plain fish";
    }
}

}  // namespace
