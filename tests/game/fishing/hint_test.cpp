// The first-throw hint: the arrows move on from the throw button once ever, and only
// in the first mode.
#include <gtest/gtest.h>

#include "angler_fixture.h"
#include "game/level/game_manager.h"
#include "game/state/prefs_keys.h"

namespace {

// Presses the throw button and watches two results: which of nine arrow objects are active, and
// the stored throughHock flag. SetUp puts a GameManager holding those arrows in the static
// instance pointer, and the tests then vary the mode, the flag or the length of the list. The
// arrows move only when the mode is 1, the flag is unset and the list is long enough, eight being
// too few.
class Hint : public AnglerFixture {
protected:
    void SetUp() override {
        AnglerFixture::SetUp();
        // A level manager that never wakes: only its arrow list is used.
        tl::GameObject* holder = engine.CreateObject("GameManager");
        // Has to come before AddComponent, so that the manager is never added to an active object.
        holder->SetActive(false);
        GameManager::instance = holder->AddComponent<GameManager>();
        for (int i = 0; i < 9; ++i) {
            tl::GameObject* arrow = engine.CreateObject("Arrow" + std::to_string(i));
            GameManager::instance->arrowImages.push_back(arrow);
        }
        setArrows(kBefore);
    }
    // The instance pointer is static, so without this one test's manager would be carried into the
    // next.
    void TearDown() override {
        GameManager::instance = nullptr;
        AnglerFixture::TearDown();
    }
    // Indexes nine entries with no size check, as arrows() does; neither may be called once the
    // list has been shortened.
    void setArrows(const std::array<bool, 9>& on) {
        for (int i = 0; i < 9; ++i) GameManager::instance->arrowImages[i]->SetActive(on[i]);
    }
    std::array<bool, 9> arrows() {
        std::array<bool, 9> on{};
        for (int i = 0; i < 9; ++i) on[i] = GameManager::instance->arrowImages[i]->activeSelf();
        return on;
    }
    // Each arrow the hint moves starts opposite to its final state, so a missed change shows up.
    static constexpr std::array<bool, 9> kBefore = {true,  false, true,  false, true,
                                                    false, true,  false, false};
};

TEST_F(Hint, FirstThrowInModeOneMovesTheArrowsOnce) {
    GameConstants::currentModeNumber = 1;
    fisher->onPointerDownThrowButton();
    EXPECT_TRUE(fisher->isthrow);
    // 0, 2 and 6 hidden; 1, 3, 7 and 8 shown; 4 and 5 left alone.
    const std::array<bool, 9> after = {false, true, false, true, true, false, false, true, true};
    EXPECT_EQ(arrows(), after);
    EXPECT_EQ(engine.prefs.getInt(Keys::throughHock), 1);

    // Back to the starting picture, where a second run of the hint would be visible.
    setArrows(kBefore);
    fisher->onPointerUpThrowButton();
    fisher->onPointerDownThrowButton();
    EXPECT_EQ(arrows(), kBefore) << "the hint changes only once ever";
}

TEST_F(Hint, OtherModesLeaveTheArrowsAlone) {
    for (int mode : {0, 2, 3, 4, 5, 6}) {
        GameConstants::currentModeNumber = mode;
        fisher->onPointerDownThrowButton();
        EXPECT_EQ(arrows(), kBefore) << mode;
        EXPECT_EQ(engine.prefs.getInt(Keys::throughHock), 0) << mode;
    }
}

TEST_F(Hint, AfterTheKeyIsSetNothingChanges) {
    GameConstants::currentModeNumber = 1;
    engine.prefs.setInt(Keys::throughHock, 1);
    fisher->onPointerDownThrowButton();
    EXPECT_EQ(arrows(), kBefore);
}

TEST_F(Hint, TooFewArrowsChangeNothing) {
    GameConstants::currentModeNumber = 1;
    GameManager::instance->arrowImages.resize(8);
    fisher->onPointerDownThrowButton();
    EXPECT_EQ(engine.prefs.getInt(Keys::throughHock), 0);
    // A short arrow list skips the hint and its flag but does not block the throw.
    EXPECT_TRUE(fisher->isthrow);
}

}  // namespace
