/*
 * Steps an engine by hand and checks when routines started on a component go on, finish or are
 * stopped. Ticker's routines leave their traces in resumedAt and finished, so a test starts one,
 * runs some frames and reads those two. A routine depends on its owner: deactivating or destroying
 * the owner's object must end it.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

struct Ticker : tl::Component {
    std::vector<int64_t> resumedAt;  // frame counts
    int finished = 0;
    tl::Routine WaitThenMark(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await tl::WaitForSeconds{seconds};
            resumedAt.push_back(engine().time.frameCount);
        }
        ++finished;
    }
    tl::Routine Immediate() {
        ++finished;
        co_return;
    }
    tl::Routine Chain(int left) {
        co_await tl::WaitForSeconds{0};
        resumedAt.push_back(engine().time.frameCount);
        // Starts the next link from inside a resumed routine. Its zero wait must end in the next
        // frame, not in this one, so Chain(4) marks five frames in a row, for left = 4 down to 0.
        if (left > 0) StartCoroutine(Chain(left - 1));
    }
};

struct RoutineTest : ::testing::Test {
    tl::Engine engine;
    tl::GameObject* go = engine.CreateObject("t");
    Ticker* t = go->AddComponent<Ticker>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndFinishesWithoutWaiting) {
    t->StartCoroutine(t->Immediate());
    EXPECT_EQ(t->finished, 1);
}

TEST_F(RoutineTest, ZeroWaitEndsOnNextFrameEvenAtScaleZero) {
    engine.time.timeScale = 0;
    engine.frame(1.0f / 60);
    int64_t startFrame = engine.time.frameCount;
    t->StartCoroutine(t->WaitThenMark(0, 3));
    engine.frames(3);
    ASSERT_EQ(t->resumedAt.size(), 3u);
    EXPECT_EQ(t->resumedAt[0], startFrame + 1);
    EXPECT_EQ(t->resumedAt[2], startFrame + 3);
    EXPECT_EQ(t->finished, 1);
}

TEST_F(RoutineTest, PositiveWaitStandsStillAtScaleZero) {
    t->StartCoroutine(t->WaitThenMark(1.0f, 1));
    engine.time.timeScale = 0;
    engine.frames(600);
    EXPECT_TRUE(t->resumedAt.empty());
    engine.time.timeScale = 1;
    engine.frames(59);
    EXPECT_TRUE(t->resumedAt.empty());
    // Two frames rather than one leave room for rounding in the summed frame times.
    engine.frames(2);
    EXPECT_EQ(t->resumedAt.size(), 1u);
}

TEST_F(RoutineTest, ChainOfOneFrameRoutinesAdvancesOneAFrame) {
    t->StartCoroutine(t->Chain(4));
    engine.frames(10);
    ASSERT_EQ(t->resumedAt.size(), 5u);
    for (size_t i = 1; i < t->resumedAt.size(); ++i)
        EXPECT_EQ(t->resumedAt[i], t->resumedAt[i - 1] + 1);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    t->StartCoroutine(t->WaitThenMark(0.1f, 100));
    engine.frames(10);
    size_t before = t->resumedAt.size();
    go->SetActive(false);
    go->SetActive(true);
    // Long enough for several more 0.1 second waits to end, so a routine revived by the
    // reactivation would show up as extra marks.
    engine.frames(60);
    EXPECT_EQ(t->resumedAt.size(), before);
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
    t->StartCoroutine(t->WaitThenMark(0.1f, 100));
    engine.Destroy(go);
    engine.frames(30);  // must not resume into freed memory
    // From here on go and t point to a destroyed object and must not be used.
    EXPECT_EQ(engine.liveObjectCount(), 0u);
}

TEST_F(RoutineTest, StopAllCoroutinesFromOutside) {
    t->StartCoroutine(t->WaitThenMark(0, 100));
    engine.frames(3);
    t->StopAllCoroutines();
    engine.frames(3);
    EXPECT_EQ(t->resumedAt.size(), 3u);
}

}  // namespace
