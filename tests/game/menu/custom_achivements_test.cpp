// The rank banner: its line, its 6 seconds, overlapping calls and scene loads.
#include "menu_scene.h"

namespace {

// Follows the one rank banner through the static pointer its class keeps, and times it in frames,
// not by a real clock. A timed test calls showAchivement, then steps the engine to just before and
// just after the moment the picture should go. The helpers look the banner up again at each call,
// so they also work after a scene change. That pointer must stay with the first banner made,
// whichever scene made it.
class Banner : public MenuScene {
protected:
    CustomAchivements& banner() {
        auto* b = CustomAchivements::customAchivements.get();
        EXPECT_NE(b, nullptr);
        return *b;
    }
    tl::GameObject& picture() { return banner().achivementImage->gameObject(); }
    // Sixty frames make a second, so 5.9 runs 354. The added half rounds to the nearest frame;
    // without it the cast could drop one when a product falls just short of a whole number.
    void seconds(double s) { engine->frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(Banner, HoldsFifteenRanksWithTheirPictures) {
    open();
    ASSERT_EQ(banner().achivements.size(), 15u);
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_FALSE(banner().achivements[i].rankName.empty()) << i;
        EXPECT_EQ(banner().achivements[i].rankImage.name, "sprite:rank" + std::to_string(i + 1));
        EXPECT_TRUE(banner().achivements[i].rankImage) << i;
    }
    EXPECT_FALSE(picture().activeSelf());
}

TEST_F(Banner, ShowsTheRankForSixSecondsThenShrinksAway) {
    open();
    banner().showAchivement(0);
    EXPECT_EQ(banner().achivementText->text, banner().achivements[0].rankName + " Rank Achieved");
    EXPECT_EQ(banner().achivementImage->sprite.get(), banner().achivements[0].rankImage.get());
    EXPECT_TRUE(picture().activeInHierarchy());
    seconds(5.9);
    EXPECT_TRUE(picture().activeSelf());
    seconds(0.2);
    EXPECT_FALSE(picture().activeSelf());
    EXPECT_EQ(picture().transform().localScale(), tl::Vec3(0.1f));
}

TEST_F(Banner, WaitsInGameTime) {
    open();
    banner().showAchivement(2);
    // With the scale at zero 600 frames pass and none of them may count, so the full six seconds
    // are still to run afterwards.
    engine->time.timeScale = 0.0f;
    seconds(10);
    EXPECT_TRUE(picture().activeSelf());
    engine->time.timeScale = 1.0f;
    seconds(6.1);
    EXPECT_FALSE(picture().activeSelf());
}

TEST_F(Banner, TwoCallsFourSecondsApartEachRunTheirOwnTimer) {
    open();
    banner().showAchivement(0);
    seconds(4);
    banner().showAchivement(1);
    EXPECT_EQ(banner().achivementText->text, banner().achivements[1].rankName + " Rank Achieved");
    seconds(1.9);
    EXPECT_TRUE(picture().activeSelf());
    seconds(0.2);  // the first call's six seconds are up
    EXPECT_FALSE(picture().activeSelf());
    // Shown again by hand, the second call still hides it at its own six seconds.
    picture().SetActive(true);
    // Full size again, so the 0.1 checked at the end can only come from the second call's own
    // shrinking. That call is due at 10 s: the checks fall at 9.9 and 10.1.
    picture().transform().setLocalScale(tl::Vec3(1.0f));
    seconds(3.8);
    EXPECT_TRUE(picture().activeSelf());
    seconds(0.2);
    EXPECT_FALSE(picture().activeSelf());
    EXPECT_EQ(picture().transform().localScale(), tl::Vec3(0.1f));
}

TEST_F(Banner, AnEntryOutsideTheListRaisesNothing) {
    open();
    std::string before = banner().achivementText->text;
    // 15 is the first index past the fifteen entries.
    for (int i : {15, -1, 99}) {
        banner().showAchivement(i);
        EXPECT_FALSE(picture().activeSelf()) << i;
        EXPECT_EQ(banner().achivementText->text, before) << i;
    }
}

TEST_F(Banner, FinishesAcrossASceneLoadAndLaterCopiesRemoveThemselves) {
    open();
    CustomAchivements* first = &banner();
    first->showAchivement(4);
    seconds(2);
    engine->scenes.LoadScene("GameOverScene");
    engine->frames(2);
    ASSERT_EQ(engine->scenes.activeScene()->name(), "GameOverScene");
    EXPECT_EQ(CustomAchivements::customAchivements.get(), first);
    // Index 1 asks for a second banner anywhere in the engine; null means the new scene left no
    // copy behind.
    EXPECT_EQ(FindComponent<CustomAchivements>(*engine, "CustomAchivements", 1), nullptr);
    EXPECT_EQ(first->achivements.size(), 15u);
    // 120 frames, the 2 of the load and these 228 make 350, ten short of six seconds.
    seconds(3.8);
    EXPECT_TRUE(picture().activeSelf());
    seconds(0.3);
    EXPECT_FALSE(picture().activeSelf());
    EXPECT_EQ(picture().transform().localScale(), tl::Vec3(0.1f));
}

TEST_F(Banner, FirstBannerOfTheRunIsTheSplashOne) {
    engine->scenes.loadNow("SplashScene");
    engine->frames(1);
    CustomAchivements* first = &banner();
    seconds(3.2);
    ASSERT_EQ(engine->scenes.activeScene()->name(), "Menu");
    EXPECT_EQ(CustomAchivements::customAchivements.get(), first);
}

}  // namespace
