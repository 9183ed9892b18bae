// The exact ray and sphere-sweep tests the queries rest on, against hand-worked
// answers.
#include "platform/physics/detail/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace tl::detail {
namespace {

// What a sweep should report: t is the distance the centre travels, point lies on the triangle,
// and normal points from there back towards the sphere.
struct Contact {
    float t;
    Vec3 point;
    Vec3 normal;
};

// An empty expect means the sweep must miss. dir has unit length in the listed cases, so t and
// maxT are plain distances.
struct TriangleCase {
    std::string name;
    Vec3 from, dir;
    float radius, maxT;
    std::optional<Contact> expect;
};

// GoogleTest finds this by argument lookup and prints the case name where it would otherwise dump
// the raw bytes of the struct.
void PrintTo(const TriangleCase& c, std::ostream* os) {
    *os << c.name;
}

// A right triangle on y = 0 facing up: (0,0,0), (0,0,2), (2,0,0).
const Vec3 kA(0, 0, 0), kB(0, 0, 2), kC(2, 0, 0), kUp(0, 1, 0);

// The corners are wound so that cross(kB - kA, kC - kA) = (0, 4, 0), which agrees with kUp. The
// sideways offsets set the contact height: 0.3 from the edge on the x axis leaves sqrt(0.25 -
// 0.09) = 0.4. The centre (1.2, 1.2) lies 0.2 * sqrt(2) = 0.2828 past the long edge x + z = 2,
// whose nearest point is (1, 1), so t = 3 - sqrt(0.17), about 2.588.
std::vector<TriangleCase> TriangleCases() {
    const Vec3 down(0, -1, 0);
    // Height of the centre over a corner or edge 0.2828 away sideways.
    const float kRise = std::sqrt(0.25f - 0.08f);
    return {
        {"OntoTheFace", {0.5f, 3, 0.5f}, down, 0.5f, 10, Contact{2.5f, {0.5f, 0, 0.5f}, kUp}},
        {"FaceBeyondReach", {0.5f, 3, 0.5f}, down, 0.5f, 2.4f, std::nullopt},
        {"OntoAnEdge",
         {1, 3, -0.3f},
         down,
         0.5f,
         10,
         Contact{3 - 0.4f, {1, 0, 0}, glm::normalize(Vec3(0, 0.4f, -0.3f))}},
        {"OntoACorner",
         {-0.2f, 3, -0.2f},
         down,
         0.5f,
         10,
         Contact{3 - kRise, {0, 0, 0}, glm::normalize(Vec3(-0.2f, kRise, -0.2f))}},
        {"OntoTheLongEdge",
         {1.2f, 3, 1.2f},
         down,
         0.5f,
         10,
         Contact{3 - kRise, {1, 0, 1}, glm::normalize(Vec3(0.2f, kRise, 0.2f))}},
        // Moving along a surface is not moving towards its front: one-sided.
        {"EdgeOnWithinThePlaneMisses",
         {2, 0, 2},
         glm::normalize(Vec3(-1, 0, -1)),
         0.5f,
         10,
         std::nullopt},
        {"FromBehindPassesThrough", {0.5f, -3, 0.5f}, kUp, 0.5f, 10, std::nullopt},
        {"AlongThePlaneMisses", {-3, 0.6f, 0.5f}, {1, 0, 0}, 0.5f, 10, std::nullopt},
        {"PastTheSideMisses", {3, 3, 3}, down, 0.5f, 10, std::nullopt},
        {"AlreadyOverlappingIsAtOnce",
         {0.5f, 0.2f, 0.5f},
         down,
         0.5f,
         10,
         Contact{0, {0.5f, 0, 0.5f}, kUp}},
    };
}

class SweepTriangleTest : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(SweepTriangleTest, FirstTouch) {
    const TriangleCase& c = GetParam();
    float t;
    Vec3 point, normal;
    const bool hit =
        SweepSphereTriangle(c.from, c.dir, c.radius, c.maxT, kA, kB, kC, kUp, t, point, normal);
    // This must stay an ASSERT: going on after a mismatch would read an empty expect below.
    ASSERT_EQ(hit, c.expect.has_value());
    if (!hit) return;
    EXPECT_NEAR(t, c.expect->t, 1e-4f);
    EXPECT_NEAR(glm::length(point - c.expect->point), 0, 1e-4f);
    // For unit vectors a dot product of 0.9999 allows about 0.8 degrees between them.
    EXPECT_GT(glm::dot(normal, c.expect->normal), 0.9999f);
    // The centre at contact is one radius from the touching point.
    if (c.expect->t > 0) {
        // A start that already overlaps is left out, since there the centre is nearer than one
        // radius: 0.2 against 0.5 in the listed case.
        EXPECT_NEAR(glm::length(c.from + c.dir * t - point), c.radius, 1e-4f);
    }
}

// The name generator puts the case name into the test name, so names must be unique and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SweepTriangleTest, ::testing::ValuesIn(TriangleCases()),
                         [](const auto& info) { return info.param.name; });

// An empty t means a miss, and normal is then not looked at. dir need not have unit length, as the
// test normalizes it.
struct RayCase {
    std::string name;
    int shape;  // 0 box (half 1,2,1), 1 sphere r 1, 2 capsule along y, half segment 1, r 0.5
    Vec3 from, dir;
    std::optional<float> t;
    Vec3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RayPrimitiveTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayPrimitiveTest, Hit) {
    const RayCase& c = GetParam();
    // Neither starting value can pass for a hit: -1 is no expected distance and a zero normal
    // gives a dot product of 0, so a function that returns true without filling its outputs fails.
    float t = -1;
    Vec3 n(0.0f);
    const Vec3 dir = glm::normalize(c.dir);
    bool hit = c.shape == 0   ? RayBox(c.from, dir, {1, 2, 1}, t, n)
               : c.shape == 1 ? RaySphere(c.from, dir, 1, t, n)
                              : RayCapsule(c.from, dir, 1, 1, 0.5f, t, n);
    ASSERT_EQ(hit, c.t.has_value());
    if (!hit) return;
    EXPECT_NEAR(t, *c.t, 1e-5f);
    EXPECT_GT(glm::dot(n, c.normal), 0.9999f);
}

// The distances follow from the sizes. The capsule reaches 1 + 0.5 = 1.5 along y, so a ray from y
// = 5 meets the cap after 3.5, and one passing at y = 1.6 goes over it. The start at y = 1.2 is
// above the straight part but still inside the cap. Starting inside a solid counts as a miss for
// all three shapes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayPrimitiveTest,
    ::testing::Values(
        RayCase{"BoxTop", 0, {0.5f, 5, 0.5f}, {0, -1, 0}, 3.0f, {0, 1, 0}},
        RayCase{"BoxSideNearEdge", 0, {-5, 1.99f, 0.99f}, {1, 0, 0}, 4.0f, {-1, 0, 0}},
        RayCase{"BoxFromInside", 0, {0, 0, 0}, {1, 0, 0}, std::nullopt, {}},
        RayCase{"BoxPointingAway", 0, {0, 5, 0}, {0, 1, 0}, std::nullopt, {}},
        RayCase{"BoxBesides", 0, {2, 5, 0}, {0, -1, 0}, std::nullopt, {}},
        RayCase{"SphereCentre", 1, {0, 0, -3}, {0, 0, 1}, 2.0f, {0, 0, -1}},
        RayCase{"SphereFromInside", 1, {0, 0.5f, 0}, {0, 0, 1}, std::nullopt, {}},
        RayCase{"CapsuleCap", 2, {0, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
        RayCase{"CapsuleSide", 2, {-3, 0.5f, 0}, {1, 0, 0}, 2.5f, {-1, 0, 0}},
        RayCase{"CapsuleMissesBeyondCap", 2, {-3, 1.6f, 0}, {1, 0, 0}, std::nullopt, {}},
        RayCase{"CapsuleFromInside", 2, {0, 1.2f, 0}, {1, 0, 0}, std::nullopt, {}}),
    [](const auto& info) { return info.param.name; });

// t0 and t1 are where the line enters and leaves the box: from x = -5 the faces at -1 and 1 are 4
// and 6 away. The last line runs parallel to the box at y = 3, so no x range can bring it inside.
TEST(ClipToBoxTest, ClipsTheLineToTheBox) {
    float t0, t1;
    ASSERT_TRUE(ClipToBox({-5, 0, 0}, {1, 0, 0}, Vec3(-1), Vec3(1), t0, t1));
    EXPECT_FLOAT_EQ(t0, 4);
    EXPECT_FLOAT_EQ(t1, 6);
    EXPECT_FALSE(ClipToBox({5, 0, 0}, {1, 0, 0}, Vec3(-1), Vec3(1), t0, t1));  // behind
    EXPECT_FALSE(ClipToBox({-5, 3, 0}, {1, 0, 0}, Vec3(-1), Vec3(1), t0, t1));
}

}  // namespace
}  // namespace tl::detail
