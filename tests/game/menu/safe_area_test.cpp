// While the advert banner shows, every screen of the menu lays out below it: the
// titles of the rod, mode and level screens, the store and the coin bar.
#include <gtest/gtest.h>

#include "menu_scene.h"
#include "support/banner_overlap.h"

namespace {

class MenuSafeArea : public MenuScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuSafeArea, NothingOfTheScreenIsUnderTheBanner) {
    // Shown before the menu loads, so the banner is already there when the screens are first laid
    // out.
    tl::testing::ShowTestBanner(*engine);
    open();
    const std::string screen = GetParam();
    // Leaves only the screen under test active. A level list matches none of these names, so all
    // five go off and the next step turns the list itself on.
    for (const char* other : {"Canvas/MenuButtons", "Canvas/RodSelection", "Canvas/ModeSelection",
                              "Canvas/Store", "Canvas/Achievements"})
        object(other).SetActive(screen == other);
    if (screen.rfind("Canvas/Levels/", 0) == 0) object(screen).SetActive(true);
    // The switches above need a frame to be laid out before anything is measured.
    engine->frames(1);
    ASSERT_TRUE(object(screen).activeInHierarchy());
    // Comparing with an empty list makes a failure print what was found under the banner.
    EXPECT_EQ(tl::testing::UnderTheBanner(*engine), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuSafeArea,
                         ::testing::Values("Canvas/MenuButtons", "Canvas/RodSelection",
                                           "Canvas/ModeSelection", "Canvas/Levels/LevelsNormal",
                                           "Canvas/Levels/LevelsSnow", "Canvas/Store",
                                           "Canvas/Achievements"));

TEST_F(MenuScene, TheScreensUseTheWholeWindowWithoutABanner) {
    open();
    object("Canvas/MenuButtons").SetActive(false);
    object("Canvas/RodSelection").SetActive(true);
    engine->frames(1);
    auto title =
        tl::PlacementOf(object("Canvas/RodSelection/TopBar"), engine->service<tl::UiScreen>().size);
    // Checked first because the placement is dereferenced on the next line.
    ASSERT_TRUE(title);
    EXPECT_FLOAT_EQ(title->pixels().min.y, 0.0f);
}

}  // namespace
