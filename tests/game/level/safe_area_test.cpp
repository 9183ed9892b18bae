// While the advert banner shows, nothing of the level's interface lies under it:
// the clock, the counter, the pause buttons, the objective line and the panels'
// titles all lay out below the banner's strip.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "support/banner_overlap.h"

namespace {

struct Shown {
    int mode, level;
    const char* panel;  // the panel open with the HUD, or null
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "mode " << s.mode << " level " << s.level;
}

class SafeArea : public LevelTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(SafeArea, NothingOfTheLevelIsUnderTheBanner) {
    tl::testing::ShowTestBanner(engine);
    GameManager& gm = play(GetParam().mode, GetParam().level);
    engine.frames(1);
    if (GetParam().panel) {
        ASSERT_TRUE(engine.scenes.activeScene()->find(GetParam().panel)->activeInHierarchy());
    }
    ASSERT_TRUE(gm.TimeText);
    EXPECT_EQ(tl::testing::UnderTheBanner(engine), std::vector<std::string>{});
    // The clock sits wholly below it.
    auto clock = tl::PlacementOf(gm.TimeText->gameObject(), engine.service<tl::UiScreen>().size);
    ASSERT_TRUE(clock);
    EXPECT_GE(clock->pixels().min.y, tl::testing::BannerRect(engine).max.y);
}

TEST_P(SafeArea, WithoutABannerTheInterfaceUsesTheWholeWindow) {
    GameManager& gm = play(GetParam().mode, GetParam().level);
    engine.frames(1);
    auto clock = tl::PlacementOf(gm.TimeText->gameObject(), engine.service<tl::UiScreen>().size);
    ASSERT_TRUE(clock);
    EXPECT_LT(clock->pixels().min.y, 70.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, SafeArea,
                         ::testing::Values(Shown{1, 1, "Canvas/StartPanal"}, Shown{1, 4, nullptr},
                                           Shown{3, 5, "Canvas/HelpBg"},
                                           Shown{4, 11, "Canvas/HelpBg"}, Shown{6, 0, nullptr}));

TEST_F(LevelTest, PanelsOpenedDuringPlayStayBelowTheBanner) {
    tl::testing::ShowTestBanner(engine);
    play(1, 4);
    for (const char* panel : {"Canvas/PauseDialog", "Canvas/RewardedPopup",
                              "Canvas/InfoRewardPopup", "Canvas/UrgentCallBg"}) {
        tl::GameObject* p = engine.scenes.activeScene()->find(panel);
        ASSERT_NE(p, nullptr) << panel;
        p->SetActive(true);
        engine.frames(1);
        EXPECT_EQ(tl::testing::UnderTheBanner(engine), std::vector<std::string>{}) << panel;
        p->SetActive(false);
    }
}

}  // namespace
