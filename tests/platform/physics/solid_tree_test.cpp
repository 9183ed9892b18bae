// Rays and sphere sweeps find their candidate solids among the solids' boxes; the
// answers must be the very ones of testing every solid's box in turn, through every
// change a scene makes to its props.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics.h"
#include "tests/platform/physics/physics_fixture.h"

namespace tl {
namespace {

using test::UpQuad;
using Candidates = detail::WorldImpl::Candidates;

struct Query {
    Vec3 origin, dir;
    float length;
    float radius;  // 0: a ray
    int mask;
};

bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SolidTreeTest : public ::testing::TestWithParam<int> {
public:
    SolidTreeTest() : rng_(27) {
        // Props of every primitive kind and a few one-sided plates, on four layers,
        // crowded enough that most queries pass several boxes.
        for (int i = 0; i < GetParam(); ++i) {
            GameObject* go = engine_.CreateObject("Prop" + std::to_string(i));
            go->layer = i % 4;
            go->transform().setPosition({uniform(-20, 20), uniform(0, 6), uniform(-20, 20)});
            go->transform().setRotation(
                glm::angleAxis(uniform(0, 6.28f), glm::normalize(Vec3(uniform(-1, 1), 1, 0.3f))));
            switch (i % 5) {
                case 0:
                case 1:
                    go->AddComponent<BoxCollider>()->size = {uniform(0.2f, 3), uniform(0.2f, 3),
                                                             uniform(0.2f, 3)};
                    break;
                case 2:
                    go->AddComponent<SphereCollider>()->radius = uniform(0.2f, 1.5f);
                    break;
                case 3:
                    go->AddComponent<CapsuleCollider>();
                    break;
                default:
                    go->AddComponent<MeshCollider>()->setMesh(std::make_shared<MeshData>(
                        UpQuad({-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1})));
                    break;
            }
            props_.push_back(go);
        }
        // Two boxes sharing a face, and a ray down their seam: a tie between solids.
        for (float x : {30.0f, 31.0f}) {
            GameObject* go = engine_.CreateObject("Twin");
            go->transform().setPosition({x, 0.5f, 0});
            go->AddComponent<BoxCollider>();
        }
        // Two in three aimed at a prop (near misses at its edges among them), the
        // rest anywhere.
        for (int i = 0; i < 300; ++i) {
            const Vec3 from(uniform(-25, 25), uniform(-1, 12), uniform(-25, 25));
            const Vec3 aim =
                props_[static_cast<size_t>(i) % props_.size()]->transform().position() +
                Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
            const Vec3 dir =
                i % 3 ? glm::normalize(aim - from)
                      : glm::normalize(Vec3(uniform(-1, 1), uniform(-1, 0.3f), uniform(-1, 1)));
            const int masks[] = {kAllLayers, 1 << 0, (1 << 2) | (1 << 3)};
            queries_.push_back({from, dir, i % 7 == 0 ? kInfinity : uniform(1, 40),
                                i % 2 ? uniform(0.05f, 1) : 0.0f, masks[i % 3]});
        }
        queries_.push_back({{30.5f, 5, 0}, {0, -1, 0}, 10, 0, kAllLayers});
        queries_.push_back({{30.5f, 5, 0}, {0, -1, 0}, 10, 0.25f, kAllLayers});
    }

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }

    bool ask(const Query& q, Candidates how, RaycastHit& hit) {
        PhysicsWorld& world = engine_.service<PhysicsWorld>();
        world.impl().candidates = how;
        if (q.radius > 0) return world.SphereCast(q.origin, q.radius, q.dir, hit, q.length, q.mask);
        return world.Raycast(q.origin, q.dir, hit, q.length, q.mask);
    }

    // Every query, through the tree and through the plain walk: the same answers to
    // the bit. Returns how many hit.
    int expectSameAnswers(const std::string& stage) {
        int hits = 0;
        for (size_t i = 0; i < queries_.size(); ++i) {
            const Query& q = queries_[i];
            RaycastHit tree, every;
            const bool a = ask(q, Candidates::Tree, tree);
            const bool b = ask(q, Candidates::EverySolid, every);
            SCOPED_TRACE(stage + ", query " + std::to_string(i));
            EXPECT_EQ(a, b);
            if (!a || !b) continue;
            ++hits;
            EXPECT_EQ(tree.collider, every.collider);
            EXPECT_EQ(tree.distance, every.distance);
            EXPECT_TRUE(SameBits(tree.point, every.point));
            EXPECT_TRUE(SameBits(tree.normal, every.normal));
        }
        return hits;
    }

    Engine engine_;
    std::mt19937 rng_;
    std::vector<GameObject*> props_;
    std::vector<Query> queries_;
};

TEST_P(SolidTreeTest, GivesTheAnswersOfTheWalkOverEverySolid) {
    struct Stage {
        const char* name;
        void (*change)(SolidTreeTest&, size_t i, GameObject& prop);
        bool destroys = false;
    };
    const Stage stages[] = {
        {"as placed", nullptr},
        {"a third moved",
         [](SolidTreeTest& t, size_t i, GameObject& p) {
             if (i % 3 == 0)
                 p.transform().setPosition(p.transform().position() +
                                           Vec3(t.uniform(-4, 4), t.uniform(-1, 1), 0));
         }},
        {"some switched off or deactivated",
         [](SolidTreeTest&, size_t i, GameObject& p) {
             if (i % 7 == 1) p.GetComponent<Collider>()->setEnabled(false);
             if (i % 11 == 2) p.SetActive(false);
         }},
        {"some destroyed",
         [](SolidTreeTest& t, size_t i, GameObject& p) {
             if (i % 13 == 3) t.engine_.Destroy(&p);
         },
         true},
        {"some turned triggers, some back",
         [](SolidTreeTest&, size_t i, GameObject& p) {
             if (Collider* c = p.GetComponent<Collider>(); c && i % 5 == 4) c->isTrigger = true;
             if (Collider* c = p.GetComponent<Collider>(); c && i % 10 == 4) c->isTrigger = false;
         }},
        {"some on another layer, some switched back on",
         [](SolidTreeTest&, size_t i, GameObject& p) {
             if (i % 4 == 1) p.layer = 2;
             if (Collider* c = p.GetComponent<Collider>(); c && i % 14 == 1) c->setEnabled(true);
         }},
    };
    int last = -1;
    for (const Stage& s : stages) {
        if (s.change)
            for (size_t i = 0; i < props_.size(); ++i)
                if (props_[i]) s.change(*this, i, *props_[i]);
        for (size_t i = 0; i < props_.size(); ++i)
            if (s.destroys && i % 13 == 3) props_[i] = nullptr;
        engine_.frame(1.0f / 60);  // destroyed objects leave
        const int hits = expectSameAnswers(s.name);
        // Many hits and many misses, and each change moves what is met.
        EXPECT_GT(hits, 15) << s.name;
        EXPECT_LT(hits, static_cast<int>(queries_.size()) - 50) << s.name;
        EXPECT_NE(hits, last) << s.name;
        last = hits;
    }
}

// A few dozen solids are scanned, more are found through the tree.
INSTANTIATE_TEST_SUITE_P(Props, SolidTreeTest, ::testing::Values(40, 160));

}  // namespace
}  // namespace tl
