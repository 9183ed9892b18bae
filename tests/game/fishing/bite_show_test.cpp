// The bite as seen: in the frame the fish bites, the drawn lure dips and comes back,
// rings spread where it went under, a mark stands over it for a moment and the line
// twitches, while the lure itself and the line's points as the rules drew them stay.
#include "game/fishing/bite_show.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fish_fixture.h"
#include "platform/core/transform.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace {

struct BiteShowTest : FishFixture {
    void SetUp() override {
        FishFixture::SetUp();
        model = engine.CreateObject("LureModel", &lureObject->transform());
        mark = engine.CreateObject("Mark", &lureObject->transform());
        splash = engine.CreateObject("Splash", &lureObject->transform());
        splash->AddComponent<tl::MeshRenderer>();
        line = engine.CreateObject("Line")->AddComponent<tl::LineRenderer>();
        show = lureObject->AddComponent<BiteShow>();
        show->lureModel = &model->transform();
        show->mark = &mark->transform();
        show->splash = &splash->transform();
        show->line = line;
        show->ripplePrefab = engine.templates.get("TestRipple");
        frame();
    }
    // The line as the rules draw it: straight from the rod to the lure.
    void drawLine() {
        line->setPositionCount(9);
        for (int k = 0; k < 9; ++k) line->SetPosition(k, ruled(k));
    }
    tl::Vec3 ruled(int k) const { return {0, 2 - 0.25f * k, -9 + k}; }

    tl::GameObject* model = nullptr;
    tl::GameObject* mark = nullptr;
    tl::GameObject* splash = nullptr;
    tl::LineRenderer* line = nullptr;
    BiteShow* show = nullptr;
};

TEST_F(BiteShowTest, NothingShowsBeforeABite) {
    placeLure({0, -0.3f, 0});
    drawLine();
    frame(10);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_EQ(model->transform().localPosition(), tl::Vec3(0.0f));
    for (int k = 0; k < 9; ++k) EXPECT_EQ(line->GetPosition(k), ruled(k));
}

TEST_F(BiteShowTest, TheBiteOfAFishStartsTheShowInItsFrame) {
    addFish("Fish", {0, -1, 0});
    placeLure({1.5f, -0.3f, 0});
    drawLine();
    const size_t ringsBefore = ripples().size();
    for (int i = 0; i < 120 && show->sinceBite() < 0; ++i) frame();
    ASSERT_GE(show->sinceBite(), 0.0f) << "the fish bit";
    EXPECT_EQ(show->sinceBite(), 0.0f) << "shown in the bite's own frame";
    EXPECT_GE(ripples().size(), ringsBefore + 2) << "rings where the lure went under";
    EXPECT_TRUE(mark->activeSelf());
}

TEST_F(BiteShowTest, DipMarkAndTwitchComeAndGo) {
    const tl::Vec3 at(2, -0.3f, 5);
    placeLure(at);
    drawLine();
    show->play();
    frame(8);  // an eighth of a second in: the dip is deepest near its middle
    EXPECT_LT(model->transform().position().y, at.y - 0.1f) << "the drawn lure dips";
    EXPECT_EQ(lureObject->transform().position(), at) << "the lure itself stays put";
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_NEAR(splash->transform().position().y, 0.01f, 1e-4f) << "thrown up at the surface";
    ASSERT_TRUE(mark->activeSelf());
    EXPECT_GT(mark->transform().position().y, at.y) << "the mark stands over the lure";
    float twitch = 0;
    for (int f = 0; f < 12; ++f, frame())
        for (int k = 1; k < 8; ++k)
            twitch = std::max(twitch, tl::Distance(line->GetPosition(k), ruled(k)));
    EXPECT_GT(twitch, 0.03f) << "the line twitches";
    EXPECT_EQ(line->GetPosition(0), ruled(0)) << "the rod end holds";
    EXPECT_EQ(line->GetPosition(8), ruled(8)) << "the lure end holds";

    // The rules draw the line again: the twitch is laid over the new line, not added up.
    drawLine();
    frame();
    for (int k = 1; k < 8; ++k) EXPECT_LT(tl::Distance(line->GetPosition(k), ruled(k)), 0.13f);

    frame(static_cast<int>(BiteShow::kMarkSeconds / kDt) + 2);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_NEAR(model->transform().localPosition().y, 0.0f, 1e-5f);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(tl::Distance(line->GetPosition(k), ruled(k)), 0, 1e-5f);
}

TEST_F(BiteShowTest, ABiteAboveTheWaterThrowsUpNoWater) {
    placeLure({0, 2, 0});
    const size_t ringsBefore = ripples().size();
    show->play();
    frame(4);
    EXPECT_EQ(ripples().size(), ringsBefore);
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_TRUE(mark->activeSelf());
}

}  // namespace
